// SPDX-License-Identifier: MIT
// The options the program answers before wx starts: they need no display and leave the
// program's files untouched.
#pragma once
#include <cstdio>

// True when the command line was answered (help, version or a refusal) and the program ends with
// `exitCode`; false when the program starts as usual.
bool AnswerCommandLine(int argc, char** argv, int& exitCode, std::FILE* out = stdout, std::FILE* err = stderr);
