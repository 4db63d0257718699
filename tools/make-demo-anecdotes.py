#!/usr/bin/env python3
"""Writes the anecdote slide shows of the sample show (demo/ppt/*.pptx, *.ppsx).

Each file is a minimal, valid Office Open XML presentation (16:9, one blank
layout, text boxes only) built with the standard library alone. The output is
byte-for-byte stable (fixed zip dates), so the committed files change only
when the texts or the layout below change.

    tools/make-demo-anecdotes.py [output-folder]     (default: demo/ppt)
"""

import posixpath
import sys
import zipfile
from pathlib import Path
from xml.etree import ElementTree
from xml.sax.saxutils import escape

NS = (
    'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
    'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"'
)
XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
CT = "application/vnd.openxmlformats-officedocument."
DATE = (2024, 1, 1, 0, 0, 0)

# Slide size 16:9 in EMU.
LARGEUR, HAUTEUR = 12192000, 6858000

# Colours of the show.
NUIT, CREME, KETCHUP, MAYO = "1C1626", "FFF4DC", "C8392B", "E5C937"

ANECDOTES = {
    "Toss_1.pptx": (
        "La sirène du premier mercredi",
        [
            ("Le saviez-vous ?",
             ["Le premier mercredi de chaque mois, à midi, les sirènes d'alerte sont essayées "
              "partout en France.",
              "L'essai ne dure qu'un cycle de 1 minute 41 secondes."]),
            ("Une vraie alerte",
             ["Trois cycles de 1 minute 41 secondes, séparés par 5 secondes de silence.",
              "La fin de l'alerte : un son continu de 30 secondes."]),
            ("À Ostrelle",
             ["La sirène est sur le toit de la mairie.",
              "En cas d'alerte : se mettre à l'abri, écouter la radio, "
              "ne pas aller chercher les enfants à l'école."]),
        ],
    ),
    "Nuggets_3.ppsx": (
        "La grande crue de 1910",
        [
            ("Paris sous les eaux",
             ["En janvier 1910, la Seine monte à 8,62 m au pont d'Austerlitz.",
              "Les Parisiens circulent en barque et sur des passerelles de planches."]),
            ("Le zouave de l'Alma",
             ["La statue du zouave, sous le pont de l'Alma, a de l'eau jusqu'aux épaules.",
              "Elle sert encore de repère populaire pour juger d'une crue."]),
            ("Et aujourd'hui ?",
             ["Les repères de crue gardent la mémoire des plus hautes eaux.",
              "À Ostrelle, cherchez celui qui est scellé sur le mur du vieux lavoir !"]),
        ],
    ),
    "MenusB_2.ppsx": (
        "Le kit d'urgence",
        [
            ("Trois jours en autonomie",
             ["Si l'on doit rester chez soi sans eau ni électricité, "
              "un petit sac préparé à l'avance change tout."]),
            ("Dans le sac",
             ["De l'eau et de quoi manger sans cuisiner.",
              "Une radio et une lampe à piles, des piles de rechange.",
              "Une trousse de secours, ses médicaments, des copies de ses papiers."]),
            ("Bonne pratique",
             ["Vérifier le kit deux fois par an : dates des aliments, piles, médicaments."]),
        ],
    ),
    "MenusR_1.pptx": (
        "La cellule de crise d'Ostrelle",
        [
            ("Qui est autour de la table ?",
             ["Le maire dirige ; un secrétariat tient la main courante.",
              "Des responsables pour l'accueil des sinistrés, la logistique et la communication."]),
            ("La main courante",
             ["Chaque appel, chaque décision est noté avec son heure.",
              "Après la crise, elle sert au retour d'expérience."]),
        ],
    ),
    "CrokaldelaMort_1.pptx": (
        "Le plan communal de sauvegarde",
        [
            ("Une loi de 2004",
             ["La loi de modernisation de la sécurité civile du 13 août 2004 "
              "crée le plan communal de sauvegarde.",
              "Il organise l'alerte, l'information et le soutien de la population."]),
            ("Le rôle du maire",
             ["Sur sa commune, le maire dirige les opérations de secours, "
              "tant que le préfet ne prend pas la main."]),
            ("À Ostrelle",
             ["Le plan est rangé en mairie, à côté de l'annuaire de crise.",
              "Il est mis à jour chaque année et essayé lors d'un exercice."]),
        ],
    ),
}


def boite(ident, nom, x, y, cx, cy, paragraphes, taille, couleur, gras=False, fond=None, centre=False):
    """A text box shape: one paragraph per text, one run each."""
    remplissage = f'<a:solidFill><a:srgbClr val="{fond}"/></a:solidFill>' if fond else "<a:noFill/>"
    algn = ' algn="ctr"' if centre else ""
    corps = "".join(
        f'<a:p><a:pPr{algn}><a:spcBef><a:spcPts val="1200"/></a:spcBef></a:pPr>'
        f'<a:r><a:rPr lang="fr-FR" sz="{taille}" b="{1 if gras else 0}" dirty="0">'
        f'<a:solidFill><a:srgbClr val="{couleur}"/></a:solidFill></a:rPr>'
        f"<a:t>{escape(t)}</a:t></a:r></a:p>"
        for t in paragraphes
    )
    return (
        f'<p:sp><p:nvSpPr><p:cNvPr id="{ident}" name="{nom}"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr>'
        f'<p:spPr><a:xfrm><a:off x="{x}" y="{y}"/><a:ext cx="{cx}" cy="{cy}"/></a:xfrm>'
        f'<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>{remplissage}</p:spPr>'
        f'<p:txBody><a:bodyPr wrap="square" lIns="182880" rIns="182880" anchor="ctr"><a:normAutofit/></a:bodyPr>'
        f"<a:lstStyle/>{corps}</p:txBody></p:sp>"
    )


ARBRE_VIDE = (
    '<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
    '<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/>'
    '<a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>'
)


def diapositive(formes):
    return (
        f"{XML}<p:sld {NS}><p:cSld><p:spTree>{ARBRE_VIDE}{formes}</p:spTree></p:cSld>"
        '<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>'
    )


def diapositives(titre, pages, cle):
    marge = 457200
    bande = 228600
    decor = (
        '<p:sp><p:nvSpPr><p:cNvPr id="2" name="Bande"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>'
        f'<p:spPr><a:xfrm><a:off x="0" y="{HAUTEUR - bande}"/><a:ext cx="{LARGEUR // 2}" cy="{bande}"/></a:xfrm>'
        f'<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="{KETCHUP}"/></a:solidFill>'
        '<a:ln><a:noFill/></a:ln></p:spPr></p:sp>'
        '<p:sp><p:nvSpPr><p:cNvPr id="3" name="Bande 2"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>'
        f'<p:spPr><a:xfrm><a:off x="{LARGEUR // 2}" y="{HAUTEUR - bande}"/><a:ext cx="{LARGEUR // 2}" cy="{bande}"/></a:xfrm>'
        f'<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="{MAYO}"/></a:solidFill>'
        '<a:ln><a:noFill/></a:ln></p:spPr></p:sp>'
    )
    premiere = diapositive(
        decor
        + boite(4, "Sur-titre", marge, 1371600, LARGEUR - 2 * marge, 914400,
                [f"Anecdote - carte {cle}"], 2400, MAYO, centre=True)
        + boite(5, "Titre", marge, 2286000, LARGEUR - 2 * marge, 1828800, [titre], 5400, CREME,
                gras=True, centre=True)
    )
    suite = [
        diapositive(
            decor
            + boite(4, "Titre", marge, marge, LARGEUR - 2 * marge, 1143000, [sous_titre], 4000, MAYO,
                    gras=True)
            + boite(5, "Texte", marge, 1828800, LARGEUR - 2 * marge, 4343400, lignes, 2800, CREME)
        )
        for sous_titre, lignes in pages
    ]
    return [premiere] + suite


THEME = (
    f'{XML}<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Crokal Tamba">'
    '<a:themeElements><a:clrScheme name="Crokal Tamba">'
    f'<a:dk1><a:srgbClr val="{NUIT}"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1>'
    '<a:dk2><a:srgbClr val="3E2416"/></a:dk2><a:lt2><a:srgbClr val="FFF4DC"/></a:lt2>'
    f'<a:accent1><a:srgbClr val="{KETCHUP}"/></a:accent1><a:accent2><a:srgbClr val="{MAYO}"/></a:accent2>'
    '<a:accent3><a:srgbClr val="0080FF"/></a:accent3><a:accent4><a:srgbClr val="309D2D"/></a:accent4>'
    '<a:accent5><a:srgbClr val="FF8040"/></a:accent5><a:accent6><a:srgbClr val="FD71E4"/></a:accent6>'
    '<a:hlink><a:srgbClr val="0080FF"/></a:hlink><a:folHlink><a:srgbClr val="800080"/></a:folHlink>'
    '</a:clrScheme><a:fontScheme name="Crokal Tamba">'
    '<a:majorFont><a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>'
    '<a:minorFont><a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont>'
    '</a:fontScheme><a:fmtScheme name="Crokal Tamba"><a:fillStyleLst>'
    + '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>' * 3
    + "</a:fillStyleLst><a:lnStyleLst>"
    + ''.join(f'<a:ln w="{w}"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
              for w in (6350, 12700, 19050))
    + "</a:lnStyleLst><a:effectStyleLst>"
    + "<a:effectStyle><a:effectLst/></a:effectStyle>" * 3
    + "</a:effectStyleLst><a:bgFillStyleLst>"
    + '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>' * 3
    + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements>"
    "<a:objectDefaults/><a:extraClrSchemeLst/></a:theme>"
)

MASTER = (
    f"{XML}<p:sldMaster {NS}><p:cSld>"
    f'<p:bg><p:bgPr><a:solidFill><a:srgbClr val="{NUIT}"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>'
    f"<p:spTree>{ARBRE_VIDE}</p:spTree></p:cSld>"
    '<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" '
    'accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" '
    'folHlink="folHlink"/>'
    '<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>'
    "<p:txStyles>"
    '<p:titleStyle><a:lvl1pPr><a:defRPr sz="4400"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill>'
    '<a:latin typeface="+mj-lt"/></a:defRPr></a:lvl1pPr></p:titleStyle>'
    '<p:bodyStyle><a:lvl1pPr><a:defRPr sz="2800"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill>'
    '<a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:bodyStyle>'
    '<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle>'
    "</p:txStyles></p:sldMaster>"
)

LAYOUT = (
    f'{XML}<p:sldLayout {NS} type="blank" preserve="1"><p:cSld name="Vide">'
    f"<p:spTree>{ARBRE_VIDE}</p:spTree></p:cSld>"
    "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>"
)


def relations(liste):
    corps = "".join(
        f'<Relationship Id="rId{i}" Type="{type_}" Target="{cible}"/>'
        for i, (type_, cible) in enumerate(liste, start=1)
    )
    return (f'{XML}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f"{corps}</Relationships>")


def presentation(nom_fichier, titre, pages):
    """The parts of one presentation: {part name: text}."""
    cle = Path(nom_fichier).stem
    diapos = diapositives(titre, pages, cle)
    n = len(diapos)
    diaporama = nom_fichier.endswith(".ppsx")
    principal = CT + ("presentationml.slideshow.main+xml" if diaporama
                      else "presentationml.presentation.main+xml")
    parts = {}
    parts["[Content_Types].xml"] = (
        f'{XML}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        f'<Override PartName="/ppt/presentation.xml" ContentType="{principal}"/>'
        f'<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="{CT}presentationml.slideMaster+xml"/>'
        f'<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="{CT}presentationml.slideLayout+xml"/>'
        + "".join(f'<Override PartName="/ppt/slides/slide{i}.xml" ContentType="{CT}presentationml.slide+xml"/>'
                  for i in range(1, n + 1))
        + f'<Override PartName="/ppt/theme/theme1.xml" ContentType="{CT}theme+xml"/>'
        f'<Override PartName="/ppt/presProps.xml" ContentType="{CT}presentationml.presProps+xml"/>'
        f'<Override PartName="/ppt/viewProps.xml" ContentType="{CT}presentationml.viewProps+xml"/>'
        f'<Override PartName="/ppt/tableStyles.xml" ContentType="{CT}presentationml.tableStyles+xml"/>'
        '<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
        f'<Override PartName="/docProps/app.xml" ContentType="{CT}extended-properties+xml"/>'
        "</Types>"
    )
    parts["_rels/.rels"] = relations([
        (REL + "officeDocument", "ppt/presentation.xml"),
        ("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
         "docProps/core.xml"),
        (REL + "extended-properties", "docProps/app.xml"),
    ])
    parts["docProps/core.xml"] = (
        f'{XML}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        f"<dc:title>{escape(titre)}</dc:title><dc:creator>Crokal Tamba</dc:creator><dc:language>fr-FR</dc:language>"
        '<dcterms:created xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:created>'
        '<dcterms:modified xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:modified>'
        "</cp:coreProperties>"
    )
    parts["docProps/app.xml"] = (
        f'{XML}<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
        f"<Application>Crokal Tamba</Application><Slides>{n}</Slides></Properties>"
    )
    parts["ppt/presentation.xml"] = (
        f'{XML}<p:presentation {NS}>'
        '<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>'
        "<p:sldIdLst>"
        + "".join(f'<p:sldId id="{255 + i}" r:id="rId{i + 1}"/>' for i in range(1, n + 1))
        + f'</p:sldIdLst><p:sldSz cx="{LARGEUR}" cy="{HAUTEUR}"/><p:notesSz cx="6858000" cy="9144000"/>'
        "</p:presentation>"
    )
    parts["ppt/_rels/presentation.xml.rels"] = relations(
        [(REL + "slideMaster", "slideMasters/slideMaster1.xml")]
        + [(REL + "slide", f"slides/slide{i}.xml") for i in range(1, n + 1)]
        + [(REL + "theme", "theme/theme1.xml"), (REL + "presProps", "presProps.xml"),
           (REL + "viewProps", "viewProps.xml"), (REL + "tableStyles", "tableStyles.xml")]
    )
    parts["ppt/presProps.xml"] = f"{XML}<p:presentationPr {NS}/>"
    parts["ppt/viewProps.xml"] = (
        f'{XML}<p:viewPr {NS}><p:gridSpacing cx="76200" cy="76200"/></p:viewPr>'
    )
    parts["ppt/tableStyles.xml"] = (
        f'{XML}<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
        'def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"/>'
    )
    parts["ppt/theme/theme1.xml"] = THEME
    parts["ppt/slideMasters/slideMaster1.xml"] = MASTER
    parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] = relations([
        (REL + "slideLayout", "../slideLayouts/slideLayout1.xml"),
        (REL + "theme", "../theme/theme1.xml"),
    ])
    parts["ppt/slideLayouts/slideLayout1.xml"] = LAYOUT
    parts["ppt/slideLayouts/_rels/slideLayout1.xml.rels"] = relations([
        (REL + "slideMaster", "../slideMasters/slideMaster1.xml"),
    ])
    for i, texte in enumerate(diapos, start=1):
        parts[f"ppt/slides/slide{i}.xml"] = texte
        parts[f"ppt/slides/_rels/slide{i}.xml.rels"] = relations([
            (REL + "slideLayout", "../slideLayouts/slideLayout1.xml"),
        ])
    return parts


def verifie(parts):
    """Every part is well-formed XML, every relationship target exists and
    every part other than relationships has a declared content type."""
    types = ElementTree.fromstring(parts["[Content_Types].xml"].encode())
    declarees = {e.get("PartName").lstrip("/") for e in types if e.tag.endswith("Override")}
    for nom, texte in parts.items():
        racine = ElementTree.fromstring(texte.encode("utf-8"))
        if nom.endswith(".rels"):
            dossier = Path(nom).parent.parent.as_posix()
            for rel in racine:
                cible = posixpath.normpath(posixpath.join(dossier, rel.get("Target")))
                if cible not in parts:
                    raise SystemExit(f"{nom}: missing target {cible}")
        elif nom != "[Content_Types].xml" and nom not in declarees:
            raise SystemExit(f"{nom}: no content type")


def ecrit(chemin, parts):
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED) as z:
        for nom, texte in parts.items():  # [Content_Types].xml first
            info = zipfile.ZipInfo(nom, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, texte.encode("utf-8"))


def main():
    sortie = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "demo" / "ppt"
    sortie.mkdir(parents=True, exist_ok=True)
    for nom, (titre, pages) in ANECDOTES.items():
        parts = presentation(nom, titre, pages)
        verifie(parts)
        ecrit(sortie / nom, parts)
        print(f"{sortie / nom}: {len(pages) + 1} slides")


if __name__ == "__main__":
    main()
