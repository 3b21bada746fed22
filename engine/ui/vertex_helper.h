#pragma once
// Builds the mesh of a graphic: vertices plus triangle indices. Graphics fill it in
// OnPopulateMesh, mesh effects rewrite it in ModifyMesh, and the result is copied into the
// graphic's mesh. Storage is kept between uses, so a steady rebuild allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine {

class VertexHelper {
 public:
  void Clear() {
    _vertices.clear();
    _indices.clear();
  }
  int currentVertCount() const { return static_cast<int>(_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(_indices.size()); }

  // Reads or replaces vertex i (0 <= i < currentVertCount()).
  void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = _vertices[static_cast<size_t>(i)]; }
  void SetUIVertex(const UIVertex& vertex, int i) { _vertices[static_cast<size_t>(i)] = vertex; }

  void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0);
  void AddTriangle(int a, int b, int c);
  // Four corners in order; adds the triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Adds a triangle list: every three vertices are one triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // Writes the triangles as a list of three vertices each (indices expanded).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Copies the result into a mesh, reusing its storage.
  void FillMesh(UIMesh& mesh) const;

  const std::vector<UIVertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }

 private:
  std::vector<UIVertex> _vertices;
  std::vector<uint32_t> _indices;
};

}  // namespace engine
