#pragma once
// Starting one machine command on its own thread, and taking the ended thread back.
// The caller fills the worker's task fields (trace ids, layer, task values, expected start
// position, WFrame) first; StartWorkThread copies the options in force for the thread. The
// work execution's StartWork prepares a task's command and then starts it here; the modal
// runner starts its short commands here directly.

// The command runs on the machine port of the options (MxPort, else LastMxPort).
constexpr int MX_PORT_OF_OPTIONS = -1;

// Waits up to 2000 ms for a previous command, then starts WorkThreadProc for the kind at
// time-critical priority where the system allows it (else at normal priority). port: the
// machine port of this command in place of the options' MxPort; the options themselves are
// left alone. False when a previous command did not end or no thread could be made.
bool StartWorkThread(int mcmd, int port = MX_PORT_OF_OPTIONS);

// Waits for the work thread of the last command to be gone. The user-interface thread calls it
// once the thread has ended (work running and start pending clear); at exit it also stops a
// thread that still runs.
void JoinWorkThread();
