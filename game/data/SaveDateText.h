#pragma once
// The save time of the index, "dd.MM.yyyy hh:mm:ss": the hour on the 12-hour clock with
// no AM/PM marker (so 14:05:09 is written 02:05:09), always these separators, whatever
// the locale. Reading takes exactly that form; "12" reads back as hour 0.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/GlobalVariables.h"

namespace game {

std::string FormatSaveDate(const SaveDate& date);
/// Empty when the text is not a valid date in the form above.
std::optional<SaveDate> ParseSaveDate(std::string_view text);
/// The current local time.
SaveDate CurrentSaveDate();
/// `moment` in local time.
SaveDate SaveDateAt(std::time_t moment);

}  // namespace game
