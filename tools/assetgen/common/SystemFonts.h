/*
 * Names installed fonts by absolute path, as compile-time C strings. Nothing here checks that a
 * file exists, so a missing package shows up only when a generator opens or copies the font.
 */
#pragma once
// Debian font files the generators read (packages in scripts/packages.txt).

namespace assetgen::fonts {

inline constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kNotoSansArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
// A .ttc collection holds several faces, so its reader must also pass a face index.
inline constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
inline constexpr const char* kMaterialDesignIcons =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
inline constexpr const char* kNotoColorEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

}  // namespace assetgen::fonts
