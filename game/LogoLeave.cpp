/*
 * Decides on each update whether a logo requests its change.
 */
#include "LogoLeave.h"

bool CLogoLeave::Due(float elapsed) const {
    if (elapsed > from && elapsed < to) return true;
    return elapsed >= to && !requested;
}
