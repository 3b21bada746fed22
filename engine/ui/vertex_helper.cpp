/*
 * Collects vertices and triangle indices in two growing arrays and hands them out as an indexed
 * mesh or as a flat list of three vertices per triangle. Indices are absolute positions in the
 * vertex array, so the quad and stream methods note the vertex count before they append.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = Vector4(uv0.x, uv0.y, 0.0f, 0.0f);
  _vertices.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  _indices.push_back(static_cast<uint32_t>(a));
  _indices.push_back(static_cast<uint32_t>(b));
  _indices.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int start = currentVertCount();
  for (const UIVertex& v : quad) _vertices.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const int start = currentVertCount();
  _vertices.insert(_vertices.end(), stream.begin(), stream.end());
  // One or two vertices left over are stored but form no triangle: a stream of 7 gives two
  // triangles.
  for (size_t i = 0; i + 2 < stream.size(); i += 3) {
    const int k = start + static_cast<int>(i);
    AddTriangle(k, k + 1, k + 2);
  }
}

// Shared corners are repeated, so a quad's 4 vertices come out as 6. Call Clear() before adding
// the list back, because AddUIVertexTriangleStream appends.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  for (uint32_t index : _indices) stream.push_back(_vertices[index]);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  mesh.vertices.assign(_vertices.begin(), _vertices.end());
  mesh.indices.assign(_indices.begin(), _indices.end());
}

}  // namespace engine
