#pragma once

/// A screen's number, which is also its tag and, for a pop, its z order. The names of the numbers are in
/// `app/LayerPop.h`, which only the tables of screens and the code that names a number include, so that a new number
/// rebuilds only them. A screen's `number` is defined in its area's table of screens.
enum LayerPop : int;
