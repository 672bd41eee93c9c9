#pragma once

// Values with a meaning of their own in request bodies.

/// An optional code or price that the caller does not give.
inline constexpr int notGiven = -1;
/// A body measurement that was not taken.
inline constexpr const char* notMeasured = "0.0";
/// Enough rows for any list of the training catalogue but the movements.
inline constexpr int catalogueLimit = 100;
