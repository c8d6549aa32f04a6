#pragma once
// The control of the failing disk (DiskFaults.c) in a program that links it.

#ifdef __cplusplus
extern "C" {
#endif

// Counts only calls on paths inside `folder` (as the storage layer passes them: absolute); the empty
// folder turns counting off.
void korvane_faults_watch(const char* folder);
// Starts a new count: the `failAt`-th counted call from now fails with `error` (0: none fails).
void korvane_faults_arm(int failAt, int error);
// Counted calls since the last arm, and whether the armed fault was met.
int korvane_faults_calls(void);
int korvane_faults_fired(void);
// One line per counted call since the last arm: "<op> <path>[ -> <path>][ FAILED]".
const char* korvane_faults_trace(void);

#ifdef __cplusplus
}
#endif
