/*
 * Compares the whole usage screen, byte for byte, with a copy held here and not taken from the
 * code under test, so a change to a usage line has to be made in both places. The lines before the
 * pause, the prompt with its erasure and the lines after it form one string, which checks their
 * order too. Some literals are split, as in "\x82" "e", because a hex escape takes in every hex
 * digit that follows it: unsplit, the e would become part of the character's number.
 */
#include "front/usage_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace zepc {
namespace {

// The screen as the console receives it, in code page 437, the prompt of the
// key pause erased by CR, 79 spaces and CR.
// clang-format off
const std::string USAGE_SCREEN = std::string(
    "Usage: ZEPC [options] nom_de_fichier [options]\r\n"
    " Options|df.|fonctions\r\n"
    " -------|---|---------\r\n"
    " /SV=        Chemin de destination du fichier videotex\r\n"
    " /CH=        Chemin(s) de recherche des fichiers \x85 chainer\r\n"
    " /EX=    VDT Extension attribu\x82" "e aux fichiers videotex\r\n"
    " /E+-     +  Active ou non l'\x82mulation des chainages\r\n"
    " /ET+-    -  Emulation du mode \"Transparence\"\r\n"
    " /ER+-    ?  Emulation M1B mod\x8Ale RTIC\r\n"
    " /EI+-    -  Emulation d'insertion du bas (M2)\r\n"
    " /EC+-    -  Emulation avec adaptation au bogue de soulignement (M2)\r\n"
    " /MM+-    -  Produit un code adapt\x82 au modem du minitel (inutilis\x82)\r\n"
    " /OIG+-   -  Optimise si effet invisible en mode graphique (*)\r\n"
    " /OIT+-   -  Optimise si effet invisible en mode texte (*)\r\n"
    " /OR+-    ?  Optimise les r\x82petitions de caract\x8Ares\r\n"
    " /ORX+-   -  Optimise les r\x82petitions de fa\x87on standardis\x82\r\n"
    " /ORC+-   +  Optimise les r\x82petitions aussi avec le code CAN\r\n"
    " /OSG+-   -  Optimisation speciale en mode graphique\r\n"
    " /OST+-   -  Optimisation speciale en mode texte\r\n"
    " /OST2+-  -  Optimisation speciale em mode texte pour M2\r\n"
    " /OM+-    -  Optimise si d\x82j\x85 en m\x82moire sauf pour les r\x82p\x82titions (*)\r\n"
    " /OMC+-   -  Optimise si d\x82j\x85 en m\x82moire (*)\r\n"
    " /CSI+-   ?  Optimise avec des s\x82quences CSI (M1B et sup\x82rieur)\r\n"
    "Appuyez une touche pour continuer ... ") +
    "\r" + std::string(79, ' ') + "\r" +
    " /CE+-    ?  Complements assimil\x82s \x85 des espace\r\n"
    " /VE+-    ?  Vides assimil\x82s \x85 des espaces\r\n"
    " /FDG+-   -  Force l'\x82" "criture des d\x82limiteurs en mode graphique\r\n"
    " /FDT+-   -  Force l'\x82" "criture des d\x82limiteurs en mode texte\r\n"
    " /MHB     ?  Mode d'affichage de \"Haut en Bas\"\r\n"
    " /MBH     ?  Mode d'affichage de \"Bas en Haut\"\r\n"
    " /MRM     ?  Mode d'affichage \"Rouleau Montant\"\r\n"
    " /MRD     ?  Mode d'affichage \"Rouleau Descendant\"\r\n"
    " /MGD        Mode d'affichage de \"Gauche \x85 Droite\"\r\n"
    " /MDG        Mode d'affichage de \"Droite \x85 Gauche\"\r\n"
    " /MI+-    -  Inversion du sens d'affichage\r\n"
    " /MZZ+-   -  Effet d'affichage en zigzag\r\n"
    " /DC+-    -  Debordement du Curseur\r\n"
    "\r\n"
    " (*): Optimisation aux r\x82sultats variables suivant les cas.\r\n"
    "  ? : Prend par d\x82" "faut l'\x82tat d\x82" "fini dans le fichier ZEP.\r\n"
    "\r\n"
    " Ces options peuvent \x88tre regroup\x82" "es dans un fichier texte \"ZEPC.CFG\".\r\n"
    "\r\n"
    " Exemple:  ZEPC /OSG+ /ORX+ /CSI+ monfichier /EX=VDX\r\n"
    "\r\n";
// clang-format on

// With a key waiting, and with none left at all: the end of input must end
// the pause too.
TEST(UsageScreen, PrintsEveryByteWithOnePause) {
  // Both rounds expect the same text: the prompt is printed and erased whether a key ends the
  // pause or the input runs out.
  for (const std::string keys : {"k", ""}) {
    // The capture must exist before the screen is printed, since it supplies the keys and collects
    // the text. Being local to the loop body, it gives each round its own keys and its own text.
    ConsoleCapture capture(keys);
    PrintUsageScreen();
    // Full equality also catches a second pause, whose prompt would appear as extra text.
    EXPECT_EQ(capture.Text(), USAGE_SCREEN) << "keys: " << keys;
  }
}

}  // namespace
}  // namespace zepc
