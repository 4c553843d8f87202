// The fields of a recorded session's script beside its events (see InputScript.h): read with the
// script's own error style, and written back so that reading gives the same values.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Result.h"
#include "platform/input/InputScript.h"

namespace ra {

/// Reads every field of the object `root` but "events" into `out`; errors name the file and field.
Result<void> parseScriptSession(const nlohmann::json& root, const std::string& fileName,
                                InputScript::Session& out);

/// The session's fields as JSON, only those it has.
nlohmann::ordered_json sessionJson(const InputScript::Session& session);

/// One event as the script writes it.
nlohmann::ordered_json eventJson(const InputScript::Event& event);

}  // namespace ra
