#pragma once

// A kernel marked [[EXL_VECTOR_CLONES]] is compiled three times, for AVX-512 (with the extensions that let
// GCC keep vector comparisons in vectors; with AVX512F alone it falls back to scalar code for them),
// for AVX2 and for the baseline, and the loader picks the widest the processor has. The clones round
// alike because the build never fuses a multiply and an add.
#define EXL_VECTOR_CLONES gnu::target_clones ("arch=x86-64-v4", "arch=x86-64-v3", "default")
