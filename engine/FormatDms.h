// Text form of an angle in degrees, minutes and seconds.
#pragma once

// Room FormatDms needs: three groups of at most 11 + 4 characters and the NUL.
inline constexpr int kFormatDmsSize = 48;

// Writes depth groups (1 to 3; more are treated as 3, 0 or fewer write nothing) of "%4d%4s":
// the unit truncated toward zero and its label "Deg", "Min" or "Sec". Each later unit is the
// remainder times 60, so the sign carries into it; the last unit rounds up from a remainder of
// 30 or more. out holds at least kFormatDmsSize characters. An angle that is not finite or
// beyond a billion degrees writes the empty text.
void FormatDms(double degrees, int depth, char* out);
