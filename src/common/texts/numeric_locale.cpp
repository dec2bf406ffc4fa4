/*
 * Switches the number category alone; the other locale categories keep their settings.
 */
#include "common/texts/numeric_locale.h"

#include <clocale>

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
