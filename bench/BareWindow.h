// What the bare program and the benchmarks that start it agree on.
#pragma once

// The caption of the bare program's one window (bench/BareWindow.cpp), by
// which a benchmark finds it.
constexpr wchar_t kBareWindowCaption[] = L"Pendrel bare window";
