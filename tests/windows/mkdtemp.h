#pragma once

// POSIX mkdtemp, which MinGW lacks: the test support makes its temporary
// directories with it.
extern "C" char* mkdtemp(char* pattern);
