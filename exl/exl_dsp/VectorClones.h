#pragma once

// Kernels are compiled for three instruction sets, and the loader picks the widest the processor has:
// AVX-512 with the extensions that let GCC keep vector comparisons in vectors (with AVX512F alone it
// falls back to scalar code for them), AVX2, and the baseline. Every version rounds alike because the
// build never fuses a multiply and an add.
//
// [[EXL_VECTOR_CLONES]] compiles one body three times. Vectors wider than the registers of a version
// have their selections taken apart into scalar code, so kernels whose vectors follow the register
// width are written as three overloads of one function instead, marked [[EXL_TARGET_AVX512]] (16
// floats to a register), [[EXL_TARGET_AVX2]] (8) and [[EXL_TARGET_BASELINE]] (4).
#define EXL_VECTOR_CLONES gnu::target_clones ("arch=x86-64-v4", "arch=x86-64-v3", "default")
#define EXL_TARGET_AVX512 gnu::target ("arch=x86-64-v4")
#define EXL_TARGET_AVX2 gnu::target ("arch=x86-64-v3")
#define EXL_TARGET_BASELINE gnu::target ("default")
