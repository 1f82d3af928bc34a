#include "front/usage_screen.h"

#include <string_view>

#include "front/key_pause.h"
#include "platform/console.h"

namespace zepc {
namespace {

// The lines in code page 437. The first part fills the screen under the banner
// line, so the pause comes before any of it scrolls away. The text is the
// program's own and stays as it is, even where it has aged: /MM still says
// "unused", although the option puts a transparency before each roll-mode order.
// clang-format off
constexpr std::string_view USAGE_BEFORE_PAUSE[] = {
    "Usage: ZEPC [options] nom_de_fichier [options]",
    " Options|df.|fonctions",
    " -------|---|---------",
    " /SV=        Chemin de destination du fichier videotex",
    " /CH=        Chemin(s) de recherche des fichiers \x85 chainer",
    " /EX=    VDT Extension attribu\x82" "e aux fichiers videotex",
    " /E+-     +  Active ou non l'\x82mulation des chainages",
    " /ET+-    -  Emulation du mode \"Transparence\"",
    " /ER+-    ?  Emulation M1B mod\x8Ale RTIC",
    " /EI+-    -  Emulation d'insertion du bas (M2)",
    " /EC+-    -  Emulation avec adaptation au bogue de soulignement (M2)",
    " /MM+-    -  Produit un code adapt\x82 au modem du minitel (inutilis\x82)",
    " /OIG+-   -  Optimise si effet invisible en mode graphique (*)",
    " /OIT+-   -  Optimise si effet invisible en mode texte (*)",
    " /OR+-    ?  Optimise les r\x82petitions de caract\x8Ares",
    " /ORX+-   -  Optimise les r\x82petitions de fa\x87on standardis\x82",
    " /ORC+-   +  Optimise les r\x82petitions aussi avec le code CAN",
    " /OSG+-   -  Optimisation speciale en mode graphique",
    " /OST+-   -  Optimisation speciale en mode texte",
    " /OST2+-  -  Optimisation speciale em mode texte pour M2",
    " /OM+-    -  Optimise si d\x82j\x85 en m\x82moire sauf pour les r\x82p\x82titions (*)",
    " /OMC+-   -  Optimise si d\x82j\x85 en m\x82moire (*)",
    " /CSI+-   ?  Optimise avec des s\x82quences CSI (M1B et sup\x82rieur)",
};

constexpr std::string_view USAGE_AFTER_PAUSE[] = {
    " /CE+-    ?  Complements assimil\x82s \x85 des espace",
    " /VE+-    ?  Vides assimil\x82s \x85 des espaces",
    " /FDG+-   -  Force l'\x82" "criture des d\x82limiteurs en mode graphique",
    " /FDT+-   -  Force l'\x82" "criture des d\x82limiteurs en mode texte",
    " /MHB     ?  Mode d'affichage de \"Haut en Bas\"",
    " /MBH     ?  Mode d'affichage de \"Bas en Haut\"",
    " /MRM     ?  Mode d'affichage \"Rouleau Montant\"",
    " /MRD     ?  Mode d'affichage \"Rouleau Descendant\"",
    " /MGD        Mode d'affichage de \"Gauche \x85 Droite\"",
    " /MDG        Mode d'affichage de \"Droite \x85 Gauche\"",
    " /MI+-    -  Inversion du sens d'affichage",
    " /MZZ+-   -  Effet d'affichage en zigzag",
    " /DC+-    -  Debordement du Curseur",
    "",
    " (*): Optimisation aux r\x82sultats variables suivant les cas.",
    "  ? : Prend par d\x82" "faut l'\x82tat d\x82" "fini dans le fichier ZEP.",
    "",
    " Ces options peuvent \x88tre regroup\x82" "es dans un fichier texte \"ZEPC.CFG\".",
    "",
    " Exemple:  ZEPC /OSG+ /ORX+ /CSI+ monfichier /EX=VDX",
    "",
};
// clang-format on

}  // namespace

void PrintUsageScreen() {
  for (std::string_view line : USAGE_BEFORE_PAUSE)
    ConsoleWriteLine(line);
  WaitForKey();
  for (std::string_view line : USAGE_AFTER_PAUSE)
    ConsoleWriteLine(line);
}

}  // namespace zepc
