#pragma once

// Shared by the crash test and its writer: a megabyte of notes make the writing of the
// file, not the building of its text, the longest phase of a save.
inline constexpr int kPadding = 1024 * 1024;
