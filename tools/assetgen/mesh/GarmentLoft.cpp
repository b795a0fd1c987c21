#include "mesh/GarmentLoft.h"

#include <algorithm>
#include <cmath>

#include "mesh/Shaping.h"

namespace assetgen {

namespace {

constexpr float kProfileStep = 0.002f;
constexpr float kMaxFaceSag = 0.004f;

struct Column {
  std::vector<glm::vec3> points;  // rows + 1, evenly spaced along the fabric
  float vStart = 0.0f;            // arclength from the lowest station of all columns
  float vEnd = 0.0f;
};

// Traces the column's profile finely from the lowest station, then resamples the
// part between its start and end at equal arclength.
Column TraceColumn(const GarmentAxis& axis, const RadialEnvelope& envelope, const LoftStyle& style,
                   float theta, float lowestStation) {
  const glm::vec2 span = style.span(theta);
  const float cut = style.cutRadius ? style.cutRadius(theta) : 0.0f;
  std::vector<glm::vec3> profile;
  std::vector<float> lengths;
  float startLength = 0.0f;
  float previousT = lowestStation, previousR = 0.0f;
  for (float t = lowestStation;; t += kProfileStep) {
    float clamped = std::min(t, span.y);
    float r = style.radius(theta, clamped, envelope.RadiusAt(theta, clamped));
    const bool cutHere = clamped > style.cutFrom && r < cut && !profile.empty();
    if (cutHere) {
      // End exactly where the radius crosses the cut, not at the next sample.
      const float f = std::clamp((previousR - cut) / std::max(previousR - r, 1e-6f), 0.0f, 1.0f);
      clamped = glm::mix(previousT, clamped, f);
      r = glm::mix(previousR, r, f);
    }
    const glm::vec3 p = axis.PointAt(theta, clamped, r);
    lengths.push_back(profile.empty() ? 0.0f : lengths.back() + glm::distance(profile.back(), p));
    profile.push_back(p);
    if (t <= span.x) startLength = lengths.back();
    if (clamped >= span.y || cutHere) break;
    previousT = clamped;
    previousR = r;
  }
  Column column;
  column.vStart = startLength;
  column.vEnd = lengths.back();
  std::size_t k = 0;
  for (int row = 0; row <= style.rows; ++row) {
    const float s = glm::mix(column.vStart, column.vEnd, float(row) / style.rows);
    while (k + 2 < lengths.size() && lengths[k + 1] < s) ++k;
    const float segment = std::max(lengths[k + 1] - lengths[k], 1e-9f);
    const float f = std::clamp((s - lengths[k]) / segment, 0.0f, 1.0f);
    column.points.push_back(glm::mix(profile[k], profile[k + 1], f));
  }
  return column;
}

// Angle of column c. Crowding shifts columns from front and back towards the sides,
// where a top wraps the shoulders far from its axis.
float ColumnAngle(const LoftStyle& style, int c) {
  const float u = -kPi + 2 * kPi * c / style.columns;
  return u + 0.5f * style.sideCrowding * std::sin(2.0f * u);
}

// A column's point at arclength s from the lowest station, within its own stretch.
glm::vec3 PointAtLength(const Column& column, float s) {
  const int rows = int(column.points.size()) - 1;
  const float f = std::clamp((s - column.vStart) / std::max(column.vEnd - column.vStart, 1e-9f), 0.0f, 1.0f) * float(rows);
  const int row = std::min(int(f), rows - 1);
  return glm::mix(column.points[std::size_t(row)], column.points[std::size_t(row) + 1], f - float(row));
}

// How far round the garment each column stands from the first, averaged over the
// stretch every column covers (so neighbours are compared at the same place along the
// axis, also where hems dip); the last entry is the mean circumference. Columns at even
// angles lie further apart where the garment is wider or folded, so u follows this
// length, not the column index: every panel round the garment gets the same texels per
// metre.
std::vector<float> MeanLengthsRound(const std::vector<Column>& columns, int rows) {
  float from = 0.0f, to = 1e9f;
  for (const Column& column : columns) from = std::max(from, column.vStart), to = std::min(to, column.vEnd);
  std::vector<float> lengths(columns.size(), 0.0f);
  for (std::size_t c = 1; c < columns.size(); ++c) {
    float total = 0.0f;
    for (int sample = 0; sample <= rows; ++sample) {
      const float along = float(sample) / float(rows);
      // Without a stretch common to all, each pair is compared row by row.
      const glm::vec3 a = to > from ? PointAtLength(columns[c - 1], glm::mix(from, to, along)) : columns[c - 1].points[std::size_t(sample)];
      const glm::vec3 b = to > from ? PointAtLength(columns[c], glm::mix(from, to, along)) : columns[c].points[std::size_t(sample)];
      total += glm::distance(a, b);
    }
    lengths[c] = lengths[c - 1] + total / float(rows + 1);
  }
  return lengths;
}

glm::vec3 BodyGradient(const DistanceField& body, const glm::vec3& p) {
  const float e = 0.0005f;
  return glm::vec3(body(p + glm::vec3(e, 0, 0)) - body(p - glm::vec3(e, 0, 0)),
                   body(p + glm::vec3(0, e, 0)) - body(p - glm::vec3(0, e, 0)),
                   body(p + glm::vec3(0, 0, e)) - body(p - glm::vec3(0, 0, e)));
}

}  // namespace

void AppendGarment(Garment& into, const Garment& other) {
  const std::vector<std::uint32_t> ownIndices = std::move(into.mesh.indices);
  into.mesh.indices.clear();
  into.mesh.Append(other.mesh);
  const std::vector<std::uint32_t> otherIndices = std::move(into.mesh.indices);
  const std::size_t ownOuter = into.outerTriangleCount * 3, otherOuter = other.outerTriangleCount * 3;
  std::vector<std::uint32_t>& indices = into.mesh.indices;
  indices.assign(ownIndices.begin(), ownIndices.begin() + ownOuter);
  indices.insert(indices.end(), otherIndices.begin(), otherIndices.begin() + otherOuter);
  indices.insert(indices.end(), ownIndices.begin() + ownOuter, ownIndices.end());
  indices.insert(indices.end(), otherIndices.begin() + otherOuter, otherIndices.end());
  into.outerTriangleCount += other.outerTriangleCount;
}

void PushClearOfBody(std::vector<glm::vec3>& points, const DistanceField& body, float clearance) {
  for (glm::vec3& p : points) {
    for (int i = 0; i < 6; ++i) {
      const float d = body(p);
      if (d >= clearance) break;
      const glm::vec3 g = BodyGradient(body, p);
      if (glm::dot(g, g) < 1e-16f) break;
      p += glm::normalize(g) * (clearance - d + 0.0002f);
    }
  }
}

void PushFacesClearOfBody(Mesh& mesh, const DistanceField& body, float clearance) {
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<float> lift(mesh.VertexCount(), 0.0f);
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const std::uint32_t* corner = &mesh.indices[t * 3];
      const glm::vec3 centre = (mesh.positions[corner[0]] + mesh.positions[corner[1]] + mesh.positions[corner[2]]) / 3.0f;
      const float deficit = clearance - body(centre);
      // Far deeper than any sag: fabric tangled inside a limb, which lifting would
      // only drag out into spikes.
      if (deficit > kMaxFaceSag) continue;
      for (int k = 0; k < 3; ++k) lift[corner[k]] = std::max(lift[corner[k]], deficit);
    }
    bool moved = false;
    for (std::size_t i = 0; i < lift.size(); ++i) {
      if (lift[i] <= 0.0f) continue;
      const glm::vec3 g = BodyGradient(body, mesh.positions[i]);
      if (glm::dot(g, g) < 1e-16f) continue;
      mesh.positions[i] += glm::normalize(g) * (lift[i] + 0.0002f);
      moved = true;
    }
    if (!moved) return;
  }
}

void AddInnerLayer(Mesh& mesh, float thickness, const std::vector<std::vector<std::uint32_t>>& loops) {
  const auto outerVertices = std::uint32_t(mesh.VertexCount());
  const std::size_t outerIndices = mesh.indices.size();
  for (std::uint32_t i = 0; i < outerVertices; ++i) {
    mesh.positions.push_back(mesh.positions[i] - mesh.normals[i] * thickness);
    mesh.normals.push_back(-mesh.normals[i]);
    mesh.uvs.push_back(mesh.uvs[i]);
  }
  for (std::size_t i = 0; i < outerIndices; i += 3) {
    mesh.AddTriangle(mesh.indices[i] + outerVertices, mesh.indices[i + 2] + outerVertices,
                     mesh.indices[i + 1] + outerVertices);
  }
  // Each rim is a strip of its own vertices facing out of the opening, so the fabric
  // edge reads as cloth with a thickness rather than a paper-thin sheet.
  for (const auto& loop : loops) {
    for (std::size_t k = 0; k + 1 < loop.size(); ++k) {
      const std::uint32_t a = loop[k], b = loop[k + 1];
      const glm::vec3 pa = mesh.positions[a], pb = mesh.positions[b];
      const glm::vec3 qa = mesh.positions[a + outerVertices], qb = mesh.positions[b + outerVertices];
      glm::vec3 facing = glm::cross(pb - pa, qa - pa);
      const glm::vec3 outwardHint = glm::cross(mesh.normals[a], pb - pa);
      const bool flip = glm::dot(facing, outwardHint) < 0.0f;
      if (glm::dot(facing, facing) < 1e-16f) continue;
      facing = glm::normalize(flip ? -facing : facing);
      const std::uint32_t base = std::uint32_t(mesh.VertexCount());
      for (const auto& [p, uv] : {std::pair{pa, mesh.uvs[a]}, std::pair{pb, mesh.uvs[b]},
                                  std::pair{qb, mesh.uvs[b]}, std::pair{qa, mesh.uvs[a]}}) {
        mesh.AddVertex(p, uv);
        mesh.normals.push_back(facing);
      }
      if (flip) {
        mesh.AddQuad(base, base + 3, base + 2, base + 1);
      } else {
        mesh.AddQuad(base, base + 1, base + 2, base + 3);
      }
    }
  }
}

Garment LoftGarment(const GarmentAxis& axis, const RadialEnvelope& envelope, const LoftStyle& style,
                    const DistanceField& body) {
  std::vector<Column> columns;
  float lowest = 1e9f;
  for (int c = 0; c <= style.columns; ++c) {
    lowest = std::min(lowest, style.span(ColumnAngle(style, c)).x);
  }
  for (int c = 0; c <= style.columns; ++c) {
    columns.push_back(TraceColumn(axis, envelope, style, ColumnAngle(style, c), lowest));
  }
  const std::vector<float> round = MeanLengthsRound(columns, style.rows);
  const float circumference = round.back();
  float longest = 0.0f;
  for (const auto& column : columns) longest = std::max(longest, column.vEnd);

  Garment garment;
  LoftLayout& layout = garment.layout;
  layout.uvPerMetre = 0.96f / std::max(circumference, longest);
  Mesh& mesh = garment.mesh;
  // The image's top (v = 0) shows the garment's upper edge, so patterns stand upright.
  const bool rises = axis.RisesWithStation();
  const auto vOf = [&](float length) {
    return rises ? 0.98f - length * layout.uvPerMetre : 0.02f + length * layout.uvPerMetre;
  };
  for (int c = 0; c <= style.columns; ++c) {
    const float u = 0.02f + round[std::size_t(c)] * layout.uvPerMetre;
    layout.columnU.push_back(u);
    const float vStart = vOf(columns[c].vStart), vEnd = vOf(columns[c].vEnd);
    layout.columnV.emplace_back(std::min(vStart, vEnd), std::max(vStart, vEnd));
    for (int row = 0; row <= style.rows; ++row) {
      mesh.AddVertex(columns[c].points[row], {u, glm::mix(vStart, vEnd, float(row) / style.rows)});
    }
  }
  const auto at = [&](int c, int row) { return std::uint32_t(c * (style.rows + 1) + row); };
  for (int c = 0; c < style.columns; ++c) {
    for (int row = 0; row < style.rows; ++row) mesh.AddQuad(at(c, row), at(c + 1, row), at(c + 1, row + 1), at(c, row + 1));
  }
  // The seam column repeats the first; give both copies the very same position.
  for (int row = 0; row <= style.rows; ++row) mesh.positions[at(style.columns, row)] = mesh.positions[at(0, row)];
  PushClearOfBody(mesh.positions, body, kBodyClearance + style.thickness);
  PushFacesClearOfBody(mesh, body, kBodyClearance + style.thickness);
  for (int row = 0; row <= style.rows; ++row) mesh.positions[at(style.columns, row)] = mesh.positions[at(0, row)];
  ComputeSmoothNormals(mesh);
  garment.outerTriangleCount = mesh.TriangleCount();

  std::vector<std::uint32_t> bottom, top;
  for (int c = 0; c <= style.columns; ++c) {
    bottom.push_back(at(c, 0));
    top.push_back(at(c, style.rows));
  }
  AddInnerLayer(mesh, style.thickness, {bottom, top});
  PushClearOfBody(mesh.positions, body, kBodyClearance * 0.5f);
  ComputeTangents(mesh);
  return garment;
}

}  // namespace assetgen
