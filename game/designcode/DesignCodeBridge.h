#pragma once
// Between the design code and the model: the design on the model as code data, and code
// data put on the model through the saved-design reader, so that a code is checked by
// exactly the rules a saved file is (catalog ids, tiles, decorations on shown parts).

#include <string>

#include "game/designcode/DesignCode.h"

namespace game::designcode {

/// The dress in the registry and the model's turn. A sleeve hidden by its top is left out
/// (as a saved file leaves it out) unless `withHiddenSleeves`.
DesignCodeData CaptureDesign(bool withHiddenSleeves);
/// `design` as the text of a saved-design document ("Dress" root), numbers written exactly.
std::string SavedDocumentText(const DesignCodeData& design);
/// Puts `design` on the model in place of the current one. False, with one log line and
/// nothing changed, when the catalogs cannot resolve it; `problem` then names the fault.
bool ApplyDesign(const DesignCodeData& design, std::string* problem = nullptr);

}  // namespace game::designcode
