// heatload-cli on Windows: the arguments as the user typed them, UTF-8 on the console.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/exit_status.h"
#include "storage/windows_files.h"
#ifdef HEATLOAD_CLI_REPORT
#include "app/cli_report.h"
#endif

namespace {

// The command line in the system's wide characters, so that Cyrillic file names arrive
// whatever the system's code page; the program keeps them in UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(heatload::Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

// The console shows the Russian messages and the JSON as the UTF-8 they are; the streams
// pass the bytes unchanged (no CR added before LF), so that output redirected to a file is
// the same file as on Linux.
void UseUtf8Streams() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

// Ctrl+C, Ctrl+Break or a closed console end the program with the status of the signal of the
// same meaning on Linux; while a file is being written, the batch's own handler comes first
// and removes its temporary file.
BOOL WINAPI EndOnConsoleEvent(DWORD event) {
    TerminateProcess(GetCurrentProcess(),
                     static_cast<UINT>(heatload::ExitStatusForConsoleEvent(event)));
    return TRUE;
}

}  // namespace

int main() {
    UseUtf8Streams();
    SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE);
    try {
        const std::vector<std::string> args = Arguments();
#ifdef HEATLOAD_CLI_REPORT
        const heatload::QtReportWriter reportWriter;
        const heatload::ReportWriter* reports = &reportWriter;
#else
        const heatload::ReportWriter* reports = nullptr;  // built without the windows
#endif
        return heatload::RunCli(args, std::cout, std::cerr, _isatty(_fileno(stderr)) != 0, reports);
    } catch (const std::exception& error) {  // only when even the message could not be made
        return heatload::ReportProblem(std::cerr, heatload::InternalProblem(error),
                                       heatload::kExitInternal);
    }
}
