#pragma once
// "Prop": scenery as a small tree of primitive shapes, with ambient animation. A node:
//   {"name": "Pole", "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]  (local),
//    "shape": "Box" | "Sphere" | "Capsule" | "Cylinder" | "Plane" | "Quad"  (no shape: no renderer),
//    "material": {"name": "Pole", "shader": "Standard", "color": "#RRGGBB"}, "castShadows": true,
//    "autoAnimations": [...]  (see auto_animation_reader.h), "children": [nodes]}
// The template's own fields are the root node. At most 16 levels deep and 256 nodes.
namespace Game {

void RegisterPropTemplates();

}  // namespace Game
