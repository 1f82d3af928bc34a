// zepc's console lines for what the page reader, the chained-file step and
// the output writer return: the exact lines the program has always printed.
#pragma once

#include "compile/compile_status.h"
#include "pagefile/page_reader.h"

namespace zepc {

// One line "disk error : N" for each error of the load, signature first.
void ReportPageLoadErrors(const PageLoadErrors& errors);

// "Erreur disque n°N lors du chainage" and the line end.
void ReportChainError(const CompileStatus& status);

// "Disque erreur n°N" and the line end, after the open statistics line.
void ReportWriteError(int number);

}  // namespace zepc
