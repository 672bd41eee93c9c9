#pragma once

// The states of the class that is being taught.

/// The phase of the class. Heart rates are taken only during one.
enum ActionType : int { ActionType_none = 0, ActionType_exercise = 1, ActionType_rest = 2 };

/// Where the class is shown.
enum RunningType : int { RunningType_none = 0, RunningType_shown = 1, RunningType_minimised = 2 };
