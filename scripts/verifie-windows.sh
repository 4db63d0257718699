#!/usr/bin/env bash
# Checks that every source of the program (core, platform, console, display,
# entry point) compiles for Windows, with Debian's MinGW-w64 cross compiler
# in syntax-only mode: nothing is linked or run.
#
# Usage: scripts/verifie-windows.sh [build folder, default build]
# The build folder only needs to be configured (cmake --preset ci): the
# compile flags come from its compile_commands.json, the lists of files for
# moc and rcc from its autogen information. moc and rcc are run here, with the
# Windows compiler's predefined macros, so that moc sees the Windows branches
# of the sources as a Windows build does.
#
# Flags: the build's own defines and include folders, Linux-only defines
# dropped, the win32-g++ mkspec in place of linux-g++, and the defines that
# Qt's CMake packages give every Windows target. The Linux Qt headers serve
# as they are: Q_OS_WIN comes from the compiler's _WIN32. A folder of
# stand-in headers makes the POSIX headers that MSVC lacks (unistd.h…) an
# error although MinGW has them. Two snippets check the check first: one must
# see Windows, one calling a POSIX-only function must fail.
#
# The work is written as a Ninja file in <build>/verifie-windows/ and run on
# two cores: one precompiled header of Qt headers per target, then each file.
# A later run checks again only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build}
COMPILATEUR=x86_64-w64-mingw32-g++-posix
if ! command -v "$COMPILATEUR" >/dev/null 2>&1; then
  echo "verifie-windows : $COMPILATEUR introuvable (paquet g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi
if [[ ! -f "$BUILD/compile_commands.json" ]]; then
  echo "verifie-windows : $BUILD/compile_commands.json absent : lancez d'abord cmake --preset ci" >&2
  exit 1
fi

exec python3 - "$BUILD" "$COMPILATEUR" <<'PYTHON'
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

debut = time.monotonic()
build = os.path.abspath(sys.argv[1])
compilateur = sys.argv[2]
racine = os.getcwd()
sortie = os.path.join(build, "verifie-windows")
TACHES = 2

# What Qt's CMake packages define for every target on Windows with MinGW
# (Qt6::Platform). The entry point's QT_NEEDS_QMAIN only renames main().
DEFINES_WINDOWS = ["-DUNICODE", "-D_UNICODE", "-DWIN32", "-D_ENABLE_EXTENDED_ALIGNED_STORAGE",
                   "-DWIN64", "-D_WIN64", "-DMINGW_HAS_SECURE_API=1"]
DEFINES_LINUX = {"_GNU_SOURCE", "_DEFAULT_SOURCE", "_FILE_OFFSET_BITS", "_LARGEFILE_SOURCE",
                 "_LARGEFILE64_SOURCE", "_REENTRANT", "_POSIX_C_SOURCE", "_XOPEN_SOURCE"}
# POSIX headers that MinGW has and MSVC has not.
ENTETES_POSIX = ["unistd.h", "dirent.h", "strings.h", "libgen.h", "sys/time.h", "sys/mman.h",
                 "sys/ioctl.h", "sys/wait.h", "sys/socket.h", "poll.h", "termios.h", "pwd.h"]
MACROS_MOC = r"\b(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)\b"


def ecrit(chemin, texte):
    """Writes a file only when its text changes, so Ninja sees no change."""
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    if os.path.isfile(chemin):
        with open(chemin, encoding="utf-8") as f:
            if f.read() == texte:
                return
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)


def lit(chemin):
    with open(chemin, encoding="utf-8", errors="replace") as f:
        return f.read()


def adapte(arguments):
    """The Windows flags of one Linux compile command (without the file)."""
    drapeaux = []
    i = 1
    while i < len(arguments):
        a = arguments[i]
        if a in ("-o", "-c"):
            i += 2
            continue
        if a in ("-I", "-isystem", "-D"):
            a, i = a + arguments[i + 1], i + 1
        i += 1
        if a.startswith("-D"):
            if a[2:].split("=")[0] not in DEFINES_LINUX:
                drapeaux.append(a)
        elif a.startswith(("-I", "-isystem")):
            if re.search(r"_autogen/include$", a):
                continue  # the Linux build's moc output: ours replaces it
            drapeaux.append(re.sub(r"/mkspecs/linux-[^/]*$", "/mkspecs/win32-g++", a))
        elif a.startswith(("-W", "-std=")):
            drapeaux.append(a)
    return drapeaux


def echappe(texte):
    return re.sub(r"([ :$\n])", r"$\1", texte)


def ligne(mots):
    return " ".join(echappe(m) for m in mots)


def commande(mots):
    return " ".join(shlex.quote(m).replace("$", "$$") for m in mots)


directive = re.compile(r'^\s*#\s*(if|ifdef|ifndef|endif|include)\b\s*([<"])?([^>"]*)', re.M)


def entetes_qt(fichiers):
    """The Qt headers that the files include, directly or through the
    project's own headers, outside any #if: a header kept for one platform
    (qt_windows.h brings windows.h and its macros) stays with its file."""
    vus, qt, pile = set(), set(), list(fichiers)
    while pile:
        chemin = pile.pop()
        if chemin in vus or not os.path.isfile(chemin):
            continue
        vus.add(chemin)
        profondeur = 0
        for mot, genre, nom in directive.findall(lit(chemin)):
            if mot.startswith("if"):
                profondeur += 1
            elif mot == "endif":
                profondeur -= 1
            elif profondeur > 0:
                continue
            elif genre == "<" and nom.startswith("Q") and not nom.endswith("qt_windows.h"):
                qt.add(nom)
            elif genre == '"':
                for dossier in (os.path.dirname(chemin), os.path.join(racine, "src")):
                    pile.append(os.path.normpath(os.path.join(dossier, nom)))
    return sorted(qt)


# Stand-in headers: an error naming the header.
bouchons = os.path.join(sortie, "bouchons")
for entete in ENTETES_POSIX:
    ecrit(os.path.join(bouchons, entete),
          '#error "<%s> n\'existe pas sous Windows (MSVC) : gardez cet en-tete sous '
          '#ifdef Q_OS_UNIX, dans src/platform/"\n' % entete)

# The program's compile commands, by target.
cibles = {}
with open(os.path.join(build, "compile_commands.json")) as f:
    for entree in json.load(f):
        arguments = entree.get("arguments") or shlex.split(entree["command"])
        objet = arguments[arguments.index("-o") + 1]
        m = re.match(r"src/CMakeFiles/([^/]+)\.dir/", objet)
        if not m:
            continue
        cible = cibles.setdefault(m.group(1), {"drapeaux": None, "sources": []})
        cible["drapeaux"] = ["-std=c++17"] + adapte(arguments) + DEFINES_WINDOWS
        fichier = os.path.normpath(os.path.join(entree["directory"], entree["file"]))
        # Generated files (moc, rcc) are made again below.
        if not fichier.startswith(build + os.sep):
            cible["sources"].append(fichier)
if not cibles:
    sys.exit("verifie-windows : aucune source du programme dans compile_commands.json")

ninja = ["ninja_required_version = 1.10", "builddir = .", "",
         "rule moc", "  command = $cmd --output-dep-file --dep-file-path $out.d -o $out $in",
         "  depfile = $out.d", "  deps = gcc", "  description = moc $in", "",
         "rule rcc", "  command = $cmd -o $out $in", "  description = rcc $in", "",
         "rule pch", "  command = $cmd -x c++-header -MD -MF $out.d -o $out $in",
         "  depfile = $out.d", "  deps = gcc", "  description = en-tetes Qt $in", "",
         "rule verifie",
         "  command = $cmd -fsyntax-only -MD -MF $out.d -MT $out $in && touch $out",
         "  depfile = $out.d", "  deps = gcc", "  description = Windows $in", ""]
predefs = os.path.join(sortie, "moc_predefs.h")
ecrit(predefs, subprocess.run([compilateur, "-std=c++17", "-dM", "-E", "-x", "c++", os.devnull],
                              check=True, stdout=subprocess.PIPE, text=True).stdout)
# Targets built with the same flags share one precompiled header of the Qt
# headers that their files include: each file then parses only its own code.
pchs = {}
for nom, cible in sorted(cibles.items()):
    pch = pchs.setdefault(tuple(cible["drapeaux"]),
                          {"chemin": os.path.join(sortie, nom, "entetes-qt.h"), "fichiers": []})
    cible["pch"] = pch
nb_fichiers = 0
for nom, cible in sorted(cibles.items()):
    dossier = os.path.join(sortie, nom)
    inclus = os.path.join(dossier, "include")
    drapeaux = ["-I" + bouchons] + cible["drapeaux"] + ["-I" + inclus]
    pch = cible["pch"]["chemin"]
    sources = list(cible["sources"])
    entetes = []
    generes = []

    dossier_autogen = os.path.join(build, "src", "CMakeFiles", nom + "_autogen.dir")
    info_autogen = os.path.join(dossier_autogen, "AutogenInfo.json")
    if os.path.isfile(info_autogen):
        with open(info_autogen) as f:
            info = json.load(f)
        moc = [info["QT_MOC_EXECUTABLE"], "--include", predefs] + [
            re.sub(r"^-isystem", "-I", d) for d in drapeaux if d.startswith(("-D", "-I", "-isystem"))]
        textes = {s: lit(s) for s, *_ in info["SOURCES"]}
        tous = "\n".join(textes.values())
        # A source that includes its own X.moc, as AUTOMOC does it.
        for source, texte in textes.items():
            base = os.path.splitext(os.path.basename(source))[0] + ".moc"
            if re.search(r'#\s*include\s*"%s"' % re.escape(base), texte):
                generes.append(os.path.join(inclus, base))
                ninja += ["build %s: moc %s" % (ligne([generes[-1]]), ligne([source])),
                          "  cmd = " + commande(moc), ""]
        # Headers: moc_X.cpp, gathered in one file unless a source includes it.
        mocs = []
        for entete, _, nom_moc, *_ in info["HEADERS"]:
            entetes.append(entete)
            if not re.search(MACROS_MOC, lit(entete)):
                continue
            base = os.path.basename(nom_moc)
            generes.append(os.path.join(inclus, base))
            ninja += ["build %s: moc %s" % (ligne([generes[-1]]), ligne([entete])),
                      "  cmd = " + commande(moc), ""]
            if not re.search(r'#\s*include\s*"%s"' % re.escape(base), tous):
                mocs.append(base)
        if mocs:
            compilation = os.path.join(dossier, "mocs_compilation.cpp")
            ecrit(compilation, "".join('#include "%s"\n' % m for m in mocs))
            sources.append(compilation)
        for info_rcc in sorted(os.listdir(dossier_autogen)):
            if not re.match(r"AutoRcc_.*_Info\.json$", info_rcc):
                continue
            with open(os.path.join(dossier_autogen, info_rcc)) as f:
                rcc = json.load(f)
            qrc = os.path.join(dossier, rcc["OUTPUT_NAME"])
            ninja += ["build %s: rcc %s | %s" % (ligne([qrc]), ligne([rcc["SOURCE"]]),
                                                 ligne(rcc["INPUTS"])),
                      "  cmd = " + commande([rcc["RCC_EXECUTABLE"]] + rcc["OPTIONS"]), ""]
            generes.append(qrc)
            sources.append(qrc)

    cible["pch"]["fichiers"] += cible["sources"] + entetes
    for source in sources:
        temoin = os.path.join(dossier, "ok", os.path.relpath(source, racine).replace("..", "__") + ".ok")
        ninja += ["build %s: verifie %s | %s || %s" % (ligne([temoin]), ligne([source]),
                                                       ligne([pch + ".gch"]), ligne(generes)),
                  "  cmd = " + commande([compilateur] + drapeaux + ["-include", pch]), ""]
        nb_fichiers += 1
for drapeaux, pch in pchs.items():
    ecrit(pch["chemin"], "".join("#include <%s>\n" % e for e in entetes_qt(pch["fichiers"])))
    ninja += ["build %s: pch %s" % (ligne([pch["chemin"] + ".gch"]), ligne([pch["chemin"]])),
              "  cmd = " + commande([compilateur, "-I" + bouchons] + list(drapeaux)), ""]
ecrit(os.path.join(sortie, "build.ninja"), "\n".join(ninja) + "\n")

# The check of the check, with the first target's flags.
premier = ["-I" + bouchons] + cibles[sorted(cibles)[0]]["drapeaux"]
essais = [
    ("windows.cpp", "#include <QtGlobal>\n#if !defined(Q_OS_WIN) || defined(Q_OS_UNIX)\n"
                    "#error \"Qt ne voit pas Windows\"\n#endif\n", True),
    ("posix.cpp", "#include <QtGlobal>\n#include <unistd.h>\nint f() { return fsync(0); }\n", False),
    ("fsync.cpp", "#include <QtGlobal>\n#include <io.h>\nint f() { return fsync(0); }\n", False),
]
with concurrent.futures.ThreadPoolExecutor(TACHES) as pool:
    def essaie(essai):
        nom, texte, attendu = essai
        chemin = os.path.join(sortie, "essais", nom)
        ecrit(chemin, texte)
        r = subprocess.run([compilateur] + premier + ["-fsyntax-only", chemin],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return nom, (r.returncode == 0) == attendu, r.stdout
    for nom, bon, texte in pool.map(essaie, essais):
        if not bon:
            sys.exit("verifie-windows : la vérification elle-même est fausse (essai %s) :\n%s"
                     % (nom, texte))

resultat = subprocess.run(["ninja", "-C", sortie, "-j", str(TACHES), "-k", "0"])
duree = time.monotonic() - debut
if resultat.returncode != 0:
    sys.exit("verifie-windows : des sources ne compilent pas pour Windows (voir ci-dessus, %.0f s)"
             % duree)
print("verifie-windows : les %d fichiers du programme compilent pour Windows (%s), %.0f s"
      % (nb_fichiers, compilateur, duree))
PYTHON
