#pragma once
// Whether a machine command may start on the configured machine port.

class TOptions;

// 1 when the port of the record (null: XOptions) is usable; otherwise 0 with a message unless
// quiet. The automatic port takes the one USB machine present as LastMxPort.
int CheckMxPort(bool quiet, TOptions* opt = nullptr);
