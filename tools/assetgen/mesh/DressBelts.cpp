/*
 * Builds five belts around the torso and returns them as dress parts. Four begin as lofted bands,
 * and two of those get a front piece, a buckle or a bow, squeezed into the middle of the same UV
 * square; the chain is modelled link by link instead. A band's relief and UV scale come from its
 * layout, so where the garment is moved into its part they are read beforehand.
 */
#include "mesh/DressBelts.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "mesh/Accessory.h"
#include "mesh/FabricRelief.h"
#include "mesh/RibbonShapes.h"
#include "mesh/Shaping.h"
#include "mesh/Tessellation.h"

namespace assetgen {

namespace {

// Skirts are fitted 0.008 off the body at the waist (see DressBottoms.cpp), so this has to stay
// the larger of the two.
constexpr float kOverSkirt = 0.012f;  // belts sit over the skirt's waistband
constexpr float kBeltLine = 1.07f;

// UV rectangle (in the belt's square) that an extra piece such as a buckle or bow takes.
struct UvRect {
  glm::vec2 min;
  glm::vec2 max;
  bool Contains(const glm::vec2& uv) const { return glm::all(glm::greaterThanEqual(uv, min)) && glm::all(glm::lessThanEqual(uv, max)); }
  glm::vec2 ToLocal(const glm::vec2& uv) const { return (uv - min) / (max - min); }
};

Garment Band(const BodyEnvelopes& envelopes, float bottom, float top, int rows, float pleatDepth) {
  LoftStyle loft;
  loft.columns = kBeltColumns;
  loft.rows = rows;
  loft.span = [=](float) { return glm::vec2(bottom, top); };
  loft.radius = [=](float, float y, float body) {
    // Three full sine waves run from bottom to top, with zero at both edges. On the sash (1.035 to
    // 1.115, depth 0.0015) the first crest is at about 1.0417, a twelfth of the way up. The band
    // needs a height above zero even without pleats, since 0 / 0 gives NaN and a zero depth does
    // not cancel it.
    return body + kOverSkirt + pleatDepth * std::sin(kPi * 6.0f * (y - bottom) / (top - bottom));
  };
  return envelopes.Loft(GarmentAxis::Vertical(), envelopes.Torso(), loft);
}

// Places a piece built facing -z (an accessory shape) on the front of the belt,
// facing forward, squeezed into its UV rectangle, skinned to the body.
Garment FrontPiece(const BodyEnvelopes& envelopes, Mesh piece, float height, const UvRect& rect) {
  const float front = envelopes.Torso().RadiusAt(0.0f, height) + kOverSkirt + 0.002f;
  // The half turn applies first, about the piece's own origin, then the shift. In the other order
  // the piece would swing round to the back.
  TransformMesh(piece, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, height, front)) *
                           glm::rotate(glm::mat4(1.0f), kPi, glm::vec3(0, 1, 0)));
  for (auto& uv : piece.uvs) uv = glm::mix(rect.min, rect.max, uv);
  // Skinning comes after the move, so that it sees the piece at its place on the belt.
  envelopes.Body().SkinToBody(piece);
  Garment garment;
  garment.outerTriangleCount = piece.TriangleCount();
  garment.mesh = std::move(piece);
  return garment;
}

// A rounded buckle frame: a flat ring of quads with a raised rim.
Mesh Buckle(float width, float height) {
  Mesh mesh;
  const int segments = kBuckleSegments;
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * s / segments;
    const glm::vec2 direction(std::cos(a), std::sin(a));
    // An exponent below 1 pushes the circle out towards the corners of its box: at 45 degrees
    // 0.707 becomes about 0.886. The power is taken of the absolute value and the sign put back,
    // as a negative base has no real fractional power.
    const glm::vec2 squircle = glm::sign(direction) * glm::pow(glm::abs(direction), glm::vec2(0.35f));
    for (float ring : {0.62f, 0.8f, 1.0f}) {
      const glm::vec2 p = squircle * glm::vec2(width, height) * 0.5f * ring;
      const float lift = ring == 0.8f ? -0.0022f : -0.001f;
      // The factor 1.1 leaves a margin, so the outer ring spans about 0.045 to 0.955 of the
      // square.
      mesh.AddVertex(glm::vec3(p, lift), glm::vec2(0.5f) + glm::vec2(p.x, -p.y) / (glm::vec2(width, height) * 1.1f));
    }
  }
  for (int s = 0; s < segments; ++s) {
    for (int k = 0; k < 2; ++k) {
      // Vertices come in threes, inner to outer, so s * 3 + k is ring k at step s. This winding
      // faces -z, the side FrontPiece turns forward.
      const std::uint32_t a = std::uint32_t(s * 3 + k), b = std::uint32_t((s + 1) * 3 + k);
      mesh.AddQuad(a, b, b + 1, a + 1);
    }
  }
  ComputeSmoothNormals(mesh);
  ComputeTangents(mesh);
  return mesh;
}

// Oval torus links along the belt line, every other one turned on edge.
Garment Chain(const BodyEnvelopes& envelopes) {
  const int links = 56, around = kChainLinkSegments, tube = kChainWireSegments;
  const float major = 0.0068f, minor = 0.0015f;
  Mesh mesh;
  for (int link = 0; link < links; ++link) {
    const float theta = -kPi + 2.0f * kPi * (link + 0.5f) / links;
    // Adding major keeps the inner half of an on-edge link from sinking through the belt offset.
    const float r = envelopes.Torso().RadiusAt(theta, kBeltLine) + kOverSkirt + major;
    const glm::vec3 centre = GarmentAxis::Vertical().PointAt(theta, kBeltLine, r);
    const glm::vec3 outward(std::sin(theta), 0.0f, std::cos(theta));
    const glm::vec3 along(std::cos(theta), 0.0f, -std::sin(theta));
    const glm::vec3 across = link % 2 ? outward : glm::vec3(0, 1, 0);
    const auto first = std::uint32_t(mesh.VertexCount());
    for (int i = 0; i <= around; ++i) {
      const float a = 2.0f * kPi * i / around;
      const glm::vec3 ring = 1.5f * std::cos(a) * along + std::sin(a) * across;
      // An ellipse's normal divides by the stretch that the position multiplies by; using the ring
      // direction itself would skew the wire's cross-section.
      const glm::vec3 ringNormal = glm::normalize(std::cos(a) * along / 1.5f + std::sin(a) * across);
      // Taken from across, so it turns with the link and the quads wind outwards in both
      // orientations.
      const glm::vec3 tubeSide = glm::normalize(glm::cross(along, across));
      for (int j = 0; j <= tube; ++j) {
        const float b = 2.0f * kPi * j / tube;
        const glm::vec3 p = centre + major * ring + minor * (std::cos(b) * ringNormal + std::sin(b) * tubeSide);
        // Links get separate strips of u, 0.96 / 56 or about 0.017 wide: link 0 runs from 0.02 to
        // about 0.037.
        mesh.AddVertex(p, {0.02f + 0.96f * (link + float(i) / around) / links, 0.3f + 0.4f * float(j) / tube});
      }
    }
    for (int i = 0; i < around; ++i) {
      for (int j = 0; j < tube; ++j) {
        const std::uint32_t a = first + std::uint32_t(i * (tube + 1) + j), b = a + std::uint32_t(tube + 1);
        mesh.AddQuad(a, b, b + 1, a + 1);
      }
    }
  }
  ComputeSmoothNormals(mesh);
  ComputeTangents(mesh);
  envelopes.Body().SkinToBody(mesh);
  Garment garment;
  garment.outerTriangleCount = mesh.TriangleCount();
  garment.mesh = std::move(mesh);
  return garment;
}

DressPart MakeBelt(const char* name, Garment garment, HeightField relief, float uvPerMetre) {
  return {name, "DressBelts", "Belt", name, std::move(garment.mesh), garment.outerTriangleCount, std::move(relief),
          uvPerMetre};
}

// Relief of a band with an extra piece: the piece's own relief inside its rectangle,
// rescaled because the map's slopes are taken at the band's texel size.
HeightField WithPiece(HeightField band, float bandUvPerMetre, const Accessory& piece, UvRect rect) {
  const float scale = bandUvPerMetre / ((rect.max.x - rect.min.x) * piece.uvPerMetre);
  // The closure holds its own copies of both reliefs and the rectangle, so it stays valid after
  // the accessory is gone.
  return [=, relief = piece.relief](const glm::vec2& uv) {
    return rect.Contains(uv) ? relief(rect.ToLocal(uv)) * scale : band(uv);
  };
}

}  // namespace

std::vector<DressPart> BuildDressBelts(const BodyEnvelopes& envelopes) {
  std::vector<DressPart> belts;
  const UvRect pieceRect{{0.3f, 0.3f}, {0.7f, 0.7f}};

  Garment thin = Band(envelopes, 1.060f, 1.079f, 3, 0.0f);
  // Read now because the garment is moved in the MakeBelt call, where the order of evaluating
  // arguments is not fixed.
  const HeightField thinRelief = ReliefHeight(FabricRelief{}, thin.layout);
  const float thinScale = thin.layout.uvPerMetre;
  AppendGarment(thin, FrontPiece(envelopes, Buckle(0.03f, 0.026f), 1.0695f, pieceRect));
  belts.push_back(MakeBelt("BeltThin", std::move(thin), thinRelief, thinScale));

  Garment sash = Band(envelopes, 1.035f, 1.115f, 14, 0.0015f);
  // The sash is copied, not moved, so its layout can still be read in the same call.
  belts.push_back(MakeBelt("BeltSash", sash, ReliefHeight(FabricRelief{{0.0f}, 0, 0.0f, 5, 0.0008f}, sash.layout),
                           sash.layout.uvPerMetre));

  Garment corset = Band(envelopes, 1.0f, 1.19f, 14, 0.0f);
  belts.push_back(MakeBelt("BeltCorset", corset,
                           ReliefHeight(FabricRelief{{0.0f, 0.25f, 0.75f, 0.45f, 0.55f}, 0, 0.0f, 0, 0.0f, 16, 0.0009f}, corset.layout),
                           corset.layout.uvPerMetre));

  // A constant height has no slopes, so the UV scale of 1 has no effect on the relief.
  belts.push_back(MakeBelt("BeltChain", Chain(envelopes), [](const glm::vec2&) { return 0.0f; }, 1.0f));

  Garment tied = Band(envelopes, 1.058f, 1.083f, 3, 0.0f);
  const HeightField tiedRelief = ReliefHeight(FabricRelief{}, tied.layout);
  const float tiedScale = tied.layout.uvPerMetre;
  const Accessory bow = BuildBow(0.075f);
  AppendGarment(tied, FrontPiece(envelopes, bow.mesh, 1.07f, pieceRect));
  belts.push_back(MakeBelt("BeltBow", std::move(tied), WithPiece(tiedRelief, tiedScale, bow, pieceRect), tiedScale));
  return belts;
}

}  // namespace assetgen
