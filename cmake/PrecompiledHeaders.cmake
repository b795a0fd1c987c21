# Heavy library headers used all over (JSON, fmt, glm, the standard library) are
# precompiled once per target: it roughly halves the build on two cores.
set(ATELIER_COMMON_PCH
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

function(atelier_precompile target)
  target_precompile_headers(${target} PRIVATE ${ATELIER_COMMON_PCH} ${ARGN})
endfunction()
