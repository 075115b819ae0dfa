// The saved laboratory: a little-endian image of LabState,
// 148 + 36 N + 40 M bytes, no header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "laboratory.h"

namespace vornak {

constexpr std::size_t kFixedBlockBytes = 140; // profile, progress, clock and stock
constexpr std::size_t kExperimentBytes = 36;
constexpr std::size_t kAnalysisBytes = 40;

// The file's bytes for a state.
std::vector<uint8_t> EncodeLabState(const LabState& state);

enum class DecodeError { None, Experiments, Analyses };
// Decodes into out only when the whole image is sound; otherwise says
// which part failed (709 or 710) and leaves out alone.
DecodeError DecodeLabState(const uint8_t* data, std::size_t size, LabState& out);

// Writes through a temporary file renamed over the target. Shows 707 on
// any failure and returns 0; 1 on success.
int SaveLabState(Laboratory& lab, const std::u16string& path);
// Reads the whole file, replaces the state only on success, then
// refreshes the main window. Shows 708/709/710 and returns 0 on failure.
int LoadLabState(Laboratory& lab, const std::u16string& path);

} // namespace vornak
