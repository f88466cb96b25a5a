#pragma once
// Which vector width the pixel kernels run at. Builds target plain x86-64, so
// the AVX2 kernels are compiled for that one instruction set alone
// (__attribute__((target("avx2")))) and only called once the processor is
// known to have it. Every kernel family gives the same bits at either width,
// so the choice changes speed only.

namespace pellary::detail {

enum class SimdLevel { Sse2, Avx2 };

// The widest level this processor runs, asked of it once.
SimdLevel supportedSimdLevel();

// The level the kernels use: the supported one unless a test chose another.
SimdLevel simdLevel();

// Lets tests run both paths on one machine. A level the processor lacks is
// lowered to the supported one; returns the level now in use.
SimdLevel setSimdLevelForTests(SimdLevel level);

} // namespace pellary::detail
