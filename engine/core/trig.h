#pragma once
// Sine and cosine of an angle in degrees, the same bits on every processor.
//
// The C library's sin/cos differ between architectures (and between builds of one
// library) in the last bits, and those bits reach node boxes, particle paths and
// screenshots. These use only IEEE additions and multiplications (the engine is
// built without contraction into fused multiply-adds), so a run replays exactly on
// x86-64, ARM and WebAssembly. Accuracy: within 4 units in the last place of double (the C library: 1).

namespace engine {

// Exact at multiples of 90 degrees (0, 1 or -1, never -0).
void sinCosDegrees(double degrees, double& s, double& c);

}  // namespace engine
