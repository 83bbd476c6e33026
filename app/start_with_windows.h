// Writing and deleting the start-with-Windows entry in the machine-wide
// policy Run key. That key is read by the 64-bit Explorer, so the entry goes
// to the registry's 64-bit view even from the 32-bit exe.
#pragma once
#include <string>

namespace lorvane {

// Creates missing keys; false when the entry could not be written (for
// example without administrator rights).
bool WriteRunEntry(const std::wstring& data);
// False when the entry could not be removed or did not exist.
bool DeleteRunEntry();

}  // namespace lorvane
