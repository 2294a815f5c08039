#pragma once
// The program's version: major, minor and revision.

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 3;
constexpr int kVersionRevision = 0;
