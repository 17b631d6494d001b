/*
 * Compares two major.minor versions: majors first, minors only when the majors are equal.
 */
#include "formats/MemImportVersion.h"

bool VersionIsLower(int majorA, int minorB, int majorC, int minorD) {
  return majorA < majorC || (majorA == majorC && minorB < minorD);
}
