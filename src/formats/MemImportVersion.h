#pragma once
// Version comparison that goes with the older-radio memory import and that
// the user-interface editor uses too.

// True when version a.b is lower than c.d: a < c, or a = c and b < d.
bool VersionIsLower(int majorA, int minorB, int majorC, int minorD);
