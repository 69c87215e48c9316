// A fresh folder for a fuzz target's files, in memory where the system has
// such a place, so that writing a file on every input stays cheap. It is
// made once and removed when the process ends.
#pragma once

#include <filesystem>

namespace wdornik_fuzz {

const std::filesystem::path& scratch_folder();

}  // namespace wdornik_fuzz
