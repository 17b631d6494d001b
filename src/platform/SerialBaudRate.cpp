// Baud rates through the kernel's termios2 interface, which takes the rate as
// a number (BOTHER) instead of one of the fixed Bxxx codes. <asm/termbits.h>
// redefines struct termios, so this file must not include <termios.h>.

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

namespace platform {

bool SetDescriptorBaudRate(int fd, uint32_t baud) {
  if (fd < 0 || baud == 0) return false;
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = baud;
  tio.c_ospeed = baud;
  if (ioctl(fd, TCSETS2, &tio) != 0) return false;
  // A driver may round the rate or refuse it silently; read it back.
  struct termios2 check {};
  if (ioctl(fd, TCGETS2, &check) != 0) return false;
  return check.c_ospeed != 0;
}

uint32_t GetDescriptorBaudRate(int fd) {
  if (fd < 0) return 0;
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return 0;
  // The kernel keeps c_ospeed up to date for the fixed codes as well.
  return tio.c_ospeed;
}

}  // namespace platform
