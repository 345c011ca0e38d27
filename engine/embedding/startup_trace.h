#pragma once
// Start-up tracing for measurements: with VE_TRACE_STARTUP set (and not "0"), each phase of the
// start writes one line to stderr with the monotonic clock's time, so a measuring script can
// relate it to the moment it started the process:
//   startup: <phase> at monotonic <nanoseconds> ns, processor <nanoseconds> ns
// (the processor time the process has used so far; -1 where the system does not tell).
// Without the variable nothing is written.
namespace ve {

void traceStartup(const char* phase);

}  // namespace ve
