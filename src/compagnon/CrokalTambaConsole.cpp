// crokaltamba.com, the console companion of the windowed crokaltamba.exe
// (Windows only). A command prompt does not wait for a windowed program:
// typed "crokaltamba --check" (the prompt runs a .com before an .exe of the
// same name), this companion runs crokaltamba.exe with the same arguments,
// hands it the prompt's own input and outputs, waits for it and ends with
// its exit code, so that the report shows in the prompt, before the prompt
// comes back, and %ERRORLEVEL% is the program's. The console shows the
// program's UTF-8 text while it runs; its code page is then put back.
// Plain Win32, no Qt: it needs no DLL beside it.
#include <string>
#include <windows.h>

namespace {

UINT iPageAvant = 0;

// The console's code page as it was, also on Ctrl+C or the window closed.
BOOL WINAPI SurArret(DWORD)
{
    if (iPageAvant != 0)
        SetConsoleOutputCP(iPageAvant);
    return FALSE;
}

// The command line after the program's own name, exactly as typed (its
// leading blanks included): handed on unparsed, so that the arguments reach
// the program as the prompt passed them.
const wchar_t *Arguments(const wchar_t *aLigne)
{
    const wchar_t *p = aLigne;
    if (*p == L'"') {
        ++p;
        while (*p != L'\0' && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    return p;
}

void EcritErreur(const std::wstring &aTexte)
{
    const HANDLE hErreur = GetStdHandle(STD_ERROR_HANDLE);
    if (hErreur == nullptr || hErreur == INVALID_HANDLE_VALUE)
        return;
    DWORD iEcrits = 0;
    if (GetFileType(hErreur) == FILE_TYPE_CHAR &&
        WriteConsoleW(hErreur, aTexte.c_str(), DWORD(aTexte.size()), &iEcrits, nullptr))
        return;
    const int iOctets = WideCharToMultiByte(CP_UTF8, 0, aTexte.c_str(), int(aTexte.size()), nullptr,
                                            0, nullptr, nullptr);
    std::string sOctets(size_t(iOctets > 0 ? iOctets : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, aTexte.c_str(), int(aTexte.size()), sOctets.data(), iOctets,
                        nullptr, nullptr);
    WriteFile(hErreur, sOctets.data(), DWORD(sOctets.size()), &iEcrits, nullptr);
}

// A standard handle the program can inherit, or null.
HANDLE Herite(DWORD aQuel)
{
    const HANDLE h = GetStdHandle(aQuel);
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return nullptr;
    SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return h;
}

} // namespace

int main()
{
    // The windowed program beside this one: the same name ending in ".exe".
    std::wstring sModule(32768, L'\0');
    const DWORD iLongueur = GetModuleFileNameW(nullptr, sModule.data(), DWORD(sModule.size()));
    if (iLongueur == 0 || iLongueur >= sModule.size())
        return 1;
    sModule.resize(iLongueur);
    std::wstring sProgramme = sModule;
    const size_t iPoint = sProgramme.find_last_of(L'.');
    const size_t iSeparateur = sProgramme.find_last_of(L"\\/");
    if (iPoint != std::wstring::npos && (iSeparateur == std::wstring::npos || iPoint > iSeparateur))
        sProgramme.erase(iPoint);
    sProgramme += L".exe";

    std::wstring sLigne = L"\"" + sProgramme + L"\"" + Arguments(GetCommandLineW());

    STARTUPINFOW oDemarrage {};
    oDemarrage.cb = sizeof(oDemarrage);
    oDemarrage.dwFlags = STARTF_USESTDHANDLES;
    oDemarrage.hStdInput = Herite(STD_INPUT_HANDLE);
    oDemarrage.hStdOutput = Herite(STD_OUTPUT_HANDLE);
    oDemarrage.hStdError = Herite(STD_ERROR_HANDLE);

    iPageAvant = GetConsoleOutputCP();
    SetConsoleCtrlHandler(SurArret, TRUE);
    if (iPageAvant != 0)
        SetConsoleOutputCP(CP_UTF8);

    PROCESS_INFORMATION oProcessus {};
    if (!CreateProcessW(sProgramme.c_str(), sLigne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &oDemarrage, &oProcessus)) {
        const DWORD iErreur = GetLastError();
        SurArret(0);
        EcritErreur(L"crokaltamba : le programme « " + sProgramme +
                    L" » ne peut pas être lancé (erreur Windows " + std::to_wstring(iErreur) +
                    L").\r\n");
        return 1;
    }
    CloseHandle(oProcessus.hThread);
    WaitForSingleObject(oProcessus.hProcess, INFINITE);
    DWORD iCode = 1;
    GetExitCodeProcess(oProcessus.hProcess, &iCode);
    CloseHandle(oProcessus.hProcess);
    SurArret(0);
    return int(iCode);
}
