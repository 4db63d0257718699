/*
 * Ends the process on Windows, either at once or from a timer thread; elsewhere neither function
 * ends it.
 */
#include "platform/systeme/FinProcessus.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <QtCore/qt_windows.h>
#include <chrono>
#include <thread>
#endif

int TermineProcessus(int aCode)
{
#ifdef Q_OS_WIN
    // What the program printed (--check, --version) reaches its reader first.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(aCode));
#endif
    return aCode;
}

void ArmeFinProcessus(int aCode, int aDelaiMs)
{
#ifdef Q_OS_WIN
    // Captured by copy and detached: the thread outlives this call, and nothing joins it.
    std::thread([aCode, aDelaiMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(aDelaiMs));
        TermineProcessus(aCode);
    }).detach();
#else
    (void)aCode;
    (void)aDelaiMs;
#endif
}
