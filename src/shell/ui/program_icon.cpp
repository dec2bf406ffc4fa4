/*
 * Builds the icon from an SVG in the Qt resources.
 */
#include "shell/ui/program_icon.h"

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/pictures/vorblen.svg")); }
