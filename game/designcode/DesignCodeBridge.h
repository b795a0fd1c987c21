#pragma once
// Between the design code and the model: the design on the model as code data, and code
// data put on the model through the saved-design reader, so that a code is checked by
// exactly the rules a saved file is (catalog ids, tiles, decorations on shown parts).

#include <string>

#include "game/designcode/DesignCode.h"

namespace game::designcode {

/// The dress in the registry and the model's turn, as a saved file has it: without a sleeve
/// its top hides and without the colour slots a pattern does not show. `complete` keeps
/// those too (the design history puts them back; codes leave them out).
DesignCodeData CaptureDesign(bool complete);
/// `design` as the text of a saved-design document ("Dress" root), numbers written exactly.
std::string SavedDocumentText(const DesignCodeData& design);
/// Puts `design` on the model in place of the current one, with any colour slots it
/// carries beyond what its patterns show. False, with one log line and
/// nothing changed, when the catalogs cannot resolve it; `problem` then names the fault.
bool ApplyDesign(const DesignCodeData& design, std::string* problem = nullptr);

}  // namespace game::designcode
