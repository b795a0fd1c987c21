#pragma once
// How finely every generated shape is tessellated, in one place, so the triangle
// budget of the content is set here. Each garment has an outer surface, an inner
// layer of the same size and two rims, so a loft of C columns and R rows draws
// 4 C (R + 1) triangles. Budgets per part: mannequin 24k, top 6k, skirt 8k (ball
// gown 12k), belt 3k, sleeve 4k, ribbon 1.5k. Fine detail lives in the normal maps.

namespace assetgen {

/// Grid cell of the mannequin's surface extraction, in metres.
inline constexpr float kBodyCellSize = 0.0132f;

/// Columns round every top and rows from its hem to its neckline.
inline constexpr int kTopColumns = 60;
inline constexpr int kTopRows = 22;
inline constexpr float kTopSideCrowding = 0.6f;
/// The halter's tie round the neck.
inline constexpr int kNeckBandColumns = 32;
inline constexpr int kNeckBandRows = 2;

/// Columns round every band belt (each belt sets its rows: pleats need more).
inline constexpr int kBeltColumns = 48;
/// Segments round the buckle frame.
inline constexpr int kBuckleSegments = 32;
/// Segments round each chain link and round its wire.
inline constexpr int kChainLinkSegments = 8;
inline constexpr int kChainWireSegments = 3;

/// Columns round a plain sleeve (gathered and rippled styles take more); rows
/// follow the sleeve's length at this spacing.
inline constexpr int kSleeveColumns = 36;
inline constexpr float kSleeveRowSpacing = 0.022f;
inline constexpr int kSleeveMinRows = 10;

/// Rings from a ribbon's centre to its outline and segments round it.
inline constexpr int kRibbonRings = 8;
inline constexpr int kRibbonSegments = 80;

}  // namespace assetgen
