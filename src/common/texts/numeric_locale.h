#pragma once
// Every number the program writes to or reads from a file, the wire or a G-code line keeps the
// decimal point, whatever the user's language. The Qt application object sets every locale
// category from the environment when it is made; the program calls this right after.

// Puts LC_NUMERIC back to "C" so that printf- and strtod-style calls use the decimal point.
void UseCNumericLocale();
