#pragma once

// What the files of `TaughtClass` share: the keys of the key/value store that hold the class, and the names of its
// timers.

#include "platform/engine/KeyValueStore.h"

namespace taughtClass {

namespace key {
inline constexpr char courseID[] = "G_CourseID";
inline constexpr char corseTitle[] = "G_CorseTitle";
inline constexpr char runningType[] = "G_RunningType";
inline constexpr char actionType[] = "G_ActionType";
inline constexpr char allTime[] = "G_AllTime";
inline constexpr char waveTime[] = "G_WaveTime";
inline constexpr char timeStamp[] = "G_DeltaAllTimeStamp";
inline constexpr char chartHeight[] = "G_draw_max_height";
inline constexpr char excellentUpper[] = "G_excellent_hr_upper_limit";
inline constexpr char excellentLow[] = "G_excellent_hr_low_limit";
inline constexpr char dangerousUpper[] = "G_dangerous_hr_upper_limit";
inline constexpr char dangerousLow[] = "G_dangerous_hr_low_limit";
inline constexpr char needDevice[] = "G_need_device";
inline constexpr char uploadNumber[] = "G_Upload_number";
inline constexpr char burnedCalorie[] = "G_Burned_calorie";
// The ids of the class's members, joined by "_": a restart knows whom the rates are for without the server.
inline constexpr char members[] = "G_ClassStudents";
// What the store kept of the rates before the outbox, which takes them in once: the rates that were not in a batch yet,
// the moments of the first and the last of them, the member whom they were taken for and the device that they came
// from; the batches that waited for the class's member or device, a line each; and the uploads that the server had
// not confirmed, a line each.
inline constexpr char samples[] = "G_HeartRates";
inline constexpr char samplesBegin[] = "G_HeartRatesBegin";
inline constexpr char samplesEnd[] = "G_HeartRatesEnd";
inline constexpr char samplesStudent[] = "G_HeartRatesStudent";
inline constexpr char samplesDevice[] = "G_HeartRatesDevice";
inline constexpr char waitingBatches[] = "G_HeartRatesWaiting";
inline constexpr char uploads[] = "G_UnsentUploads";
// The boot clock at the last correction of the class clock, and the start of the device that it belongs to.
inline constexpr char bootStamp[] = "G_BootStamp";
inline constexpr char bootId[] = "G_BootId";
// The commits that the outbox's database held at its last synced commit that the store heard of: a database with fewer
// has lost what a power cut could not take back.
inline constexpr char outboxCommits[] = "OutboxCommits";
// The coach whose session the server ended while the class ran, until a sign-in.
inline constexpr char classCoach[] = "G_ClassCoach";
// The user and the shop of the session that the class started in.
inline constexpr char classUser[] = "G_ClassUser";
inline constexpr char classShop[] = "G_ClassShop";
// A number drawn at its first phase: the outbox records the class's end by it, and by its course, so that a later
// class of the course, which may begin within the same second, is not taken for it.
inline constexpr char classMark[] = "G_ClassMark";
}  // namespace key

/// The keys of what the store kept of the rates before the outbox.
inline constexpr const char* keptJournalKeys[] = {key::uploads,      key::waitingBatches, key::samples,
                                                  key::samplesBegin, key::samplesEnd,     key::samplesStudent,
                                                  key::samplesDevice};

inline constexpr char clockTimer[] = "updateTime";
inline constexpr char retryTimer[] = "retryUploads";
inline constexpr char tipTimer[] = "outboxTip";

inline engine::KeyValueStore& store() {
    return engine::KeyValueStore::get();
}

}  // namespace taughtClass
