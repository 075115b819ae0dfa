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

// The file's bytes for a state: padding and link fields zero, each text
// written up to its terminator (at most 14 units) and zero after it.
std::vector<uint8_t> EncodeLabState(const LabState& state);

// Experiments: the fixed block, the experiment records or the analysis
// count is cut short (709). Analyses: the analysis records are (710). The
// NoMemory values: the records could not be allocated (the memory warnings).
enum class DecodeError { None, Experiments, Analyses, ExperimentsNoMemory, AnalysesNoMemory };
// Decodes into out only when the whole image is sound; otherwise says
// which part failed (709 or 710) and leaves out alone. Every byte is
// untrusted: counts are checked against the bytes left before anything is
// allocated, and each text keeps at most 14 units and always ends in a zero
// unit (units after the first zero read as zero). Bytes after the last
// analysis are ignored. Values are otherwise kept as they are.
DecodeError DecodeLabState(const uint8_t* data, std::size_t size, LabState& out);

// Writes through a temporary file in the target's folder (created with
// O_EXCL, flushed with fsync) renamed over the target. Shows 707 on any
// failure, leaving the previous file untouched, and returns 0; 1 on success.
// Paths are UTF-16; the file system gets their UTF-8 form.
int SaveLabState(Laboratory& lab, const std::u16string& path);
// Reads the whole file, replaces the state only on success, then
// refreshes the main window. Shows 708/709/710 and returns 0 on failure.
int LoadLabState(Laboratory& lab, const std::u16string& path);

} // namespace vornak
