// Morflash: programs a VOK control head's M16C/R8C flash from an S-record
// file. The exit code is the run's result; -99 reaches the shell as 157.
#include <iostream>

#include "morflash/Run.h"

int main(int argc, char** argv) { return morflash::RunMorflash(argc, argv, std::cout); }
