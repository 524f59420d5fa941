<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Open colour set</source>
        <translation>Farbset öffnen</translation>
    </message>
    <message>
        <source>Colour sets (*.gpl *.txt);;All files (*)</source>
        <translation>Farbsets (*.gpl *.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>quilvane::BackgroundWork</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>quilvane::CdlgEx</name>
    <message>
        <source>Printer Error</source>
        <translation>Druckerfehler</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartActions</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>Vorlage exportieren</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The design has been changed by hand since it was last saved. Save the changes?</source>
        <translation>Das Motiv wurde seit dem letzten Speichern von Hand geändert. Sollen die Änderungen gespeichert werden?</translation>
    </message>
    <message>
        <source>The chart takes %1 sheets, a file each, and these are there already:
%2

Replace them?</source>
        <translation>Die Vorlage braucht %1 Blätter, je eine Datei, und diese gibt es schon:
%2

Sollen sie ersetzt werden?</translation>
    </message>
    <message>
        <source>Replace files?</source>
        <translation>Dateien ersetzen?</translation>
    </message>
    <message>
        <source>Chart not exported</source>
        <translation>Vorlage nicht exportiert</translation>
    </message>
    <message>
        <source>Could not write %1: choose a name ending in .png or .pdf.</source>
        <translation>%1 konnte nicht geschrieben werden: Wählen Sie einen Namen, der auf .png oder .pdf endet.</translation>
    </message>
    <message>
        <source>Exporting the chart to %1…</source>
        <translation>Die Vorlage wird nach %1 exportiert…</translation>
    </message>
    <message>
        <source>The chart takes %1 sheets, one page each, in:
%2</source>
        <translation>Die Vorlage braucht %1 Blätter, je eine Seite, in:
%2</translation>
    </message>
    <message>
        <source>The chart takes %1 sheets, one file each:
%2</source>
        <translation>Die Vorlage braucht %1 Blätter, je eine Datei:
%2</translation>
    </message>
    <message>
        <source>Chart exported</source>
        <translation>Vorlage exportiert</translation>
    </message>
    <message>
        <source>Chart written to %1</source>
        <translation>Vorlage nach %1 geschrieben</translation>
    </message>
    <message>
        <source>Chart written to %1 files: %2</source>
        <translation>Vorlage in %1 Dateien geschrieben: %2</translation>
    </message>
    <message>
        <source>Chart not printed</source>
        <translation>Vorlage nicht gedruckt</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartPrint</name>
    <message>
        <source>The chart takes one sheet, so there is no sheet %1 to print.</source>
        <translation>Die Vorlage braucht nur ein Blatt, ein Blatt %1 gibt es also nicht zu drucken.</translation>
    </message>
    <message numerus="yes">
        <source>The chart takes %n sheets, so there is no sheet %1 to print.</source>
        <translation>
            <numerusform>Die Vorlage braucht %n Blatt, ein Blatt %1 gibt es also nicht zu drucken.</numerusform>
            <numerusform>Die Vorlage braucht %n Blätter, ein Blatt %1 gibt es also nicht zu drucken.</numerusform>
        </translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The chart could not be printed.</source>
        <translation>Die Vorlage konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartRender</name>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The resolution must be between %1 and %2 dpi.</source>
        <translation>Die Auflösung muss zwischen %1 und %2 dpi liegen.</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>Cells per board (%1 x %2 pegs)</source>
        <translation>Felder je Platte (%1 x %2 Stifte)</translation>
    </message>
    <message>
        <source>All</source>
        <comment>the cells of every colour on a board</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>%1  %2 x %3</source>
        <comment>a board&apos;s name and size</comment>
        <translation>%1  %2 x %3</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartTexts</name>
    <message numerus="yes">
        <source>%n cell</source>
        <translation>
            <numerusform>%n Feld</numerusform>
            <numerusform>%n Felder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cells</source>
        <translation>
            <numerusform>%n Feld</numerusform>
            <numerusform>%n Felder</numerusform>
        </translation>
    </message>
    <message>
        <source>Colour %1: %2</source>
        <translation>Farbe %1: %2</translation>
    </message>
    <message>
        <source>from %1 to %2 mm</source>
        <translation>von %1 bis %2 mm</translation>
    </message>
    <message>
        <source>Type the pitch as a number of millimetres %1, such as 5 or 2.6.</source>
        <translation>Geben Sie das Rastermaß in Millimetern ein, %1, etwa 5 oder 2.6.</translation>
    </message>
    <message>
        <source>The pitch must be %1; %2 mm is not.</source>
        <translation>Das Rastermaß muss %1 betragen; %2 mm passt nicht.</translation>
    </message>
    <message>
        <source>Palette %1/%2</source>
        <translation>Palette %1/%2</translation>
    </message>
    <message>
        <source>fits on one sheet</source>
        <translation>passt auf ein Blatt</translation>
    </message>
    <message>
        <source>%1 sheets, %2 x %3 and one for the key</source>
        <translation>%1 Blätter, %2 x %3 und eines für die Legende</translation>
    </message>
    <message>
        <source>%1 sheets, %2 x %3</source>
        <translation>%1 Blätter, %2 x %3</translation>
    </message>
    <message>
        <source>%1: key</source>
        <translation>%1: Legende</translation>
    </message>
    <message>
        <source>%1: rows %2, columns %3</source>
        <translation>%1: Zeilen %2, Spalten %3</translation>
    </message>
    <message>
        <source>%1 mm pitch</source>
        <translation>Rastermaß %1 mm</translation>
    </message>
    <message>
        <source>32 x 32 cells, %1 x %1 mm</source>
        <translation>32 x 32 Felder, %1 x %1 mm</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Colour %1, %2: %3</source>
        <translation>Farbe %1, %2: %3</translation>
    </message>
    <message>
        <source>Total: %1 (%2 switched off)</source>
        <translation>Gesamt: %1 (%2 ausgeschaltet)</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Gesamt: %1</translation>
    </message>
    <message>
        <source>%1 · Isolated: %2</source>
        <translation>%1 · Vereinzelt: %2</translation>
    </message>
    <message>
        <source>R: %1, G: %2, B: %3</source>
        <translation>R: %1, G: %2, B: %3</translation>
    </message>
    <message numerus="yes">
        <source>%n board: %1</source>
        <translation>
            <numerusform>%n Stiftplatte: %1</numerusform>
            <numerusform>%n Stiftplatten: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n boards: %1</source>
        <translation>
            <numerusform>%n Stiftplatte: %1</numerusform>
            <numerusform>%n Stiftplatten: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>board %1</source>
        <translation>Stiftplatte %1</translation>
    </message>
    <message>
        <source>boards %1</source>
        <translation>Stiftplatten %1</translation>
    </message>
    <message>
        <source>A board is a number of pegs from %1 to %2, as 29, or across x down, as 29 x 14.</source>
        <translation>Eine Stiftplatte ist eine Anzahl Stifte von %1 bis %2, etwa 29, oder quer x hoch, etwa 29 x 14.</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartTool</name>
    <message>
        <source>%1 is skipped: two of its output files would be the same file, &quot;%2&quot;</source>
        <translation>%1 wird übersprungen: zwei seiner Ausgabedateien wären dieselbe Datei, „%2“</translation>
    </message>
    <message>
        <source>%1 is skipped: its output files would replace those of an earlier picture of the same name, such as &quot;%2&quot;</source>
        <translation>%1 wird übersprungen: seine Ausgabedateien würden die eines früheren Bildes gleichen Namens ersetzen, etwa „%2“</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a design record and was left as it is; --force replaces it with the design.</source>
        <translation>Die Datei „%1“ ist kein Motivdatensatz und wurde gelassen, wie sie ist; --force ersetzt sie durch das Motiv.</translation>
    </message>
    <message>
        <source>The design could not be written to &quot;%1&quot;.</source>
        <translation>Das Motiv konnte nicht nach „%1“ geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>quilvane::ChartToolOptions</name>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>%1 (0 leaves the picture as it is)</source>
        <translation>%1 (0 lässt das Bild, wie es ist)</translation>
    </message>
    <message>
        <source>closest (default); speckly, a random mix of the two nearest colours;
or diffusion, closest colour with each miss spread to the pixels after it</source>
        <translation>closest (Voreinstellung), nächste Farbe; speckly, zufällige Mischung
der zwei nächsten Farben; oder diffusion, nächste Farbe mit Fehlerstreuung</translation>
    </message>
    <message>
        <source>closest, speckly or diffusion</source>
        <translation>closest, speckly oder diffusion</translation>
    </message>
    <message>
        <source>seed for speckly, so a run can be repeated exactly</source>
        <translation>Startwert für speckly, damit sich ein Lauf genau wiederholen lässt</translation>
    </message>
    <message>
        <source>run speckly N times and keep the run with the lowest error</source>
        <translation>speckly N-mal laufen lassen und den Lauf mit der kleinsten Abweichung behalten</translation>
    </message>
    <message>
        <source>the palette to write (1..16; default: the most accurate)</source>
        <translation>die zu schreibende Palette (1..16; Voreinstellung: die genaueste)</translation>
    </message>
    <message>
        <source>a palette number from 1 to %1</source>
        <translation>eine Palettennummer von 1 bis %1</translation>
    </message>
    <message>
        <source>write the design as a 530-byte design record
(with --colours: a design document, FILE.qlvd)</source>
        <translation>das Motiv als 530-Byte-Motivdatensatz schreiben
(mit --colours: als Motivdokument, DATEI.qlvd)</translation>
    </message>
    <message>
        <source>a file name</source>
        <translation>einen Dateinamen</translation>
    </message>
    <message>
        <source>write the chart as PDF (a page per sheet) or PNG (a file per sheet:
{page} in the name, or -1, -2 ... before .png), printer-friendly unless --colour</source>
        <translation>die Vorlage als PDF (eine Seite je Blatt) oder PNG schreiben (eine Datei
je Blatt: {page} im Namen, oder -1, -2 ... vor .png); ohne --colour
druckfreundlich</translation>
    </message>
    <message>
        <source>a file name ending in .pdf or .png</source>
        <translation>einen Dateinamen, der auf .pdf oder .png endet</translation>
    </message>
    <message>
        <source>write the 32 x 32 source picture as PNG</source>
        <translation>das 32 x 32 große Ausgangsbild als PNG schreiben</translation>
    </message>
    <message>
        <source>a file name ending in .png</source>
        <translation>einen Dateinamen, der auf .png endet</translation>
    </message>
    <message>
        <source>cell pitch of the chart in millimetres (default 5)</source>
        <translation>Rastermaß der Vorlage in Millimetern (Voreinstellung 5)</translation>
    </message>
    <message>
        <source>millimetres from %1 to %2</source>
        <translation>Millimeter von %1 bis %2</translation>
    </message>
    <message>
        <source>resolution of a PNG chart (default 300)</source>
        <translation>Auflösung einer PNG-Vorlage (Voreinstellung 300)</translation>
    </message>
    <message>
        <source>A4 (default) or Letter</source>
        <translation>A4 (Voreinstellung) oder Letter</translation>
    </message>
    <message>
        <source>A4 or Letter</source>
        <translation>A4 oder Letter</translation>
    </message>
    <message>
        <source>auto (default: whichever needs fewer sheets), portrait or landscape</source>
        <translation>auto (Voreinstellung: was weniger Blätter braucht), portrait
(hochkant) oder landscape (quer)</translation>
    </message>
    <message>
        <source>auto, portrait or landscape</source>
        <translation>auto, portrait oder landscape</translation>
    </message>
    <message>
        <source>turn the picture clockwise (after its own EXIF orientation)</source>
        <translation>das Bild im Uhrzeigersinn drehen (nach seiner eigenen EXIF-Ausrichtung)</translation>
    </message>
    <message>
        <source>90, 180 or 270</source>
        <translation>90, 180 oder 270</translation>
    </message>
    <message>
        <source>mirror the turned picture left to right or top to bottom (both: twice)</source>
        <translation>das gedrehte Bild links-rechts oder oben-unten spiegeln (beides: zweimal)</translation>
    </message>
    <message>
        <source>horizontal or vertical</source>
        <translation>horizontal oder vertical</translation>
    </message>
    <message>
        <source>reduce only this rectangle of the picture as turned and flipped (left,
top, width, height in pixels), or square: the largest centred square</source>
        <translation>nur dieses Rechteck des gedrehten und gespiegelten Bildes verkleinern
(links, oben, Breite, Höhe in Pixeln), oder square: das größte mittige Quadrat</translation>
    </message>
    <message>
        <source>X,Y,W,H (left and top from 0, width and height from 1) or square</source>
        <translation>X,Y,W,H (links und oben ab 0, Breite und Höhe ab 1) oder square</translation>
    </message>
    <message>
        <source>-100..100: adds N/100 x 128 to each channel</source>
        <translation>-100..100: addiert N/100 x 128 zu jedem Kanal</translation>
    </message>
    <message>
        <source>-100..100: scales each channel&apos;s distance from 128 by ((100+N)/100)^2</source>
        <translation>-100..100: skaliert den Abstand jedes Kanals von 128 mit ((100+N)/100)^2</translation>
    </message>
    <message>
        <source>-100..100: scales each channel&apos;s distance from the pixel&apos;s grey by
(100+N)/100; the three act on the 32 x 32 picture, in this order</source>
        <translation>-100..100: skaliert den Abstand jedes Kanals vom Grau des Pixels mit
(100+N)/100; die drei wirken in dieser Reihenfolge auf das 32 x 32 große Bild</translation>
    </message>
    <message>
        <source>a coloured chart instead of the printer-friendly one</source>
        <translation>eine farbige Vorlage statt der druckfreundlichen</translation>
    </message>
    <message>
        <source>a mirrored chart, columns flipped, for working from the back (ironing, tape)</source>
        <translation>eine gespiegelte Vorlage (Spalten vertauscht) zum Arbeiten von hinten
(Bügeln, Klebeband)</translation>
    </message>
    <message>
        <source>one JSON object per picture instead of the table</source>
        <translation>ein JSON-Objekt je Bild statt der Tabelle</translation>
    </message>
    <message>
        <source>let --design replace a file that is not a design record
(or, with --colours, not a design document)</source>
        <translation>--design eine Datei ersetzen lassen, die kein Motivdatensatz ist
(oder, mit --colours, kein Motivdokument)</translation>
    </message>
    <message>
        <source>first change each isolated cell (no neighbour above, below, left or right
has its colour) to its neighbours&apos; most common colour</source>
        <translation>zuerst jedes vereinzelte Feld (kein Nachbar oben, unten, links oder rechts
hat seine Farbe) auf die häufigste Farbe seiner Nachbarn setzen</translation>
    </message>
    <message>
        <source>pictures and chart sheets worked on at once (default: one for each core)</source>
        <translation>gleichzeitig bearbeitete Bilder und Vorlagenblätter (Voreinstellung: eines je Kern)</translation>
    </message>
    <message>
        <source>your own colours (a GIMP palette or #rrggbb name lines, up to 256):
the colours of the set that suit the picture best are chosen and used
in place of the built-in palettes</source>
        <translation>eigene Farben (eine GIMP-Palette oder Zeilen „#rrggbb Name“, bis 256):
die Farben des Sets, die am besten zum Bild passen, werden gewählt und
statt der eingebauten Paletten verwendet</translation>
    </message>
    <message>
        <source>at most K colours chosen from the set (1..15; default 15)</source>
        <translation>höchstens K Farben aus dem Set wählen (1..15; Voreinstellung 15)</translation>
    </message>
    <message>
        <source>beads per pack (default 1000): the table and --json add the packs to buy
for each colour of the chosen design</source>
        <translation>Perlen je Packung (Voreinstellung 1000): die Tabelle und --json nennen die zu
kaufenden Packungen für jede Farbe des gewählten Motivs</translation>
    </message>
    <message>
        <source>spare margin in percent added before rounding up to whole packs
(0..100, e.g. 12.5; default 10)</source>
        <translation>Reserve in Prozent, die vor dem Aufrunden auf ganze Packungen dazukommt
(0..100, z. B. 12,5; Voreinstellung 10)</translation>
    </message>
    <message>
        <source>a percentage from 0 to 100, with at most two decimals</source>
        <translation>einen Prozentwert von 0 bis 100 mit höchstens zwei Nachkommastellen</translation>
    </message>
    <message>
        <source>quilvane-chart turns pictures into 32 x 32 colour designs from the command line.

</source>
        <translation>quilvane-chart macht auf der Kommandozeile aus Bildern farbige Motive aus 32 x 32 Feldern.

</translation>
    </message>
    <message>
        <source>
Each picture is averaged down to 32 x 32 and converted with all 16 palettes. A table of the
palettes by error (smallest first) is printed, with the two most accurate marked.

</source>
        <translation>
Jedes Bild wird auf 32 x 32 gemittelt und mit allen 16 Paletten umgewandelt. Ausgegeben wird
eine Tabelle der Paletten nach Abweichung (kleinste zuerst), die zwei genauesten markiert.

</translation>
    </message>
    <message>
        <source>In output paths, {name} stands for the picture&apos;s name without folder and extension; with
several pictures every output path must hold it. A chart that does not fit one sheet at its pitch
is split over as many sheets as it needs, at true scale. Whatever --jobs is, the output is
the same, in the order of the pictures.

Speckly draws from a generator seeded for each picture: with --seed N every picture starts
from N, so it gives the same design alone or in any batch; without it each picture gets a
fresh seed, which the table and the JSON report.

A design is written over a design record (keeping any longer tail) or into a new file;
any other file is left alone and the picture counts as refused, unless --force is given.
With --colours, --design FILE.qlvd writes a design document instead (the set&apos;s name, the
chosen colours with their names, and the cells), over a design document or record or into
a new file, by the same rule.

Framing is done in this order: the picture&apos;s own EXIF orientation, --rotate, --flip, --crop;
then the picture is averaged to 32 x 32 and --brightness, --contrast and --saturation are
applied to it, each channel held to 0..255 and rounded. --source writes the framed picture.

Exit status: 0 when every picture was done, 1 when a picture was refused (the others are
still done), 2 for wrong arguments, or a --crop that does not fit inside a picture.
</source>
        <translation>In Ausgabepfaden steht {name} für den Namen des Bildes ohne Ordner und Endung; bei mehreren
Bildern muss jeder Ausgabepfad ihn enthalten. Eine Vorlage, die bei ihrem Rastermaß nicht auf
ein Blatt passt, wird maßstabsgetreu auf so viele Blätter verteilt, wie sie braucht. Was
immer --jobs ist, die Ausgabe ist dieselbe, in der Reihenfolge der Bilder.

Speckly zieht aus einem Zufallsgenerator, der für jedes Bild neu gesetzt wird: mit --seed N
beginnt jedes Bild bei N und ergibt allein wie in jedem Stapel dasselbe Motiv; ohne bekommt
jedes Bild einen frischen Startwert, den die Tabelle und das JSON nennen.

Ein Motiv wird über einen Motivdatensatz (ein längerer Rest bleibt erhalten) oder in eine
neue Datei geschrieben; jede andere Datei bleibt unberührt und das Bild gilt als abgelehnt,
es sei denn, --force ist angegeben. Mit --colours schreibt --design DATEI.qlvd stattdessen
ein Motivdokument (den Namen des Sets, die gewählten Farben mit ihren Namen und die Felder),
nach derselben Regel über ein Motivdokument oder einen Motivdatensatz oder in eine neue Datei.

Der Ausschnitt entsteht in dieser Reihenfolge: die eigene EXIF-Ausrichtung des Bildes,
--rotate, --flip, --crop; dann wird das Bild auf 32 x 32 gemittelt, und --brightness,
--contrast und --saturation wirken darauf, jeder Kanal auf 0..255 begrenzt und gerundet.
--source schreibt das zugeschnittene Bild.

Exit-Status: 0, wenn jedes Bild fertig wurde, 1, wenn ein Bild abgelehnt wurde (die anderen
werden trotzdem bearbeitet), 2 bei falschen Argumenten oder einem --crop, der nicht in ein
Bild passt.
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>no picture given</source>
        <translation>kein Bild angegeben</translation>
    </message>
    <message>
        <source>with --colours, --design writes a design document and needs a name ending in .qlvd (a design record holds only the built-in palettes): %1</source>
        <translation>mit --colours schreibt --design ein Motivdokument und braucht einen Namen, der auf .qlvd endet (ein Motivdatensatz fasst nur die eingebauten Paletten): %1</translation>
    </message>
    <message>
        <source>without --colours, --design writes a design record, whose name does not end in .qlvd (a name for design documents): %1</source>
        <translation>ohne --colours schreibt --design einen Motivdatensatz, dessen Name nicht auf .qlvd endet (ein Name für Motivdokumente): %1</translation>
    </message>
    <message>
        <source>--palette chooses a built-in palette and cannot be used with --colours</source>
        <translation>--palette wählt eine eingebaute Palette und geht nicht zusammen mit --colours</translation>
    </message>
    <message>
        <source>--max-colours needs --colours</source>
        <translation>--max-colours braucht --colours</translation>
    </message>
    <message>
        <source>{page} is for PNG charts, which write a file per sheet</source>
        <translation>{page} ist für PNG-Vorlagen, die eine Datei je Blatt schreiben</translation>
    </message>
    <message>
        <source>with several pictures, %1 needs {name} so that each picture gets its own file</source>
        <translation>bei mehreren Bildern braucht %1 {name}, damit jedes Bild seine eigene Datei bekommt</translation>
    </message>
    <message>
        <source>what the chart&apos;s cells carry: numbers (default); symbols, a shape for
each colour, the same on every sheet and chart; or both</source>
        <translation>was die Felder der Vorlage tragen: numbers (Nummern, Vorgabe); symbols,
eine Form je Farbe, auf jedem Blatt und jeder Vorlage dieselbe; oder both</translation>
    </message>
    <message>
        <source>numbers, symbols or both</source>
        <translation>numbers, symbols oder both</translation>
    </message>
    <message>
        <source>how the set&apos;s colours are matched to the picture, in choosing them and
in converting: rgb (default), the built-in palettes&apos; RGB distance, or
perceptual, the difference the eye sees (distance in OKLab)</source>
        <translation>wie die Farben des Sets dem Bild zugeordnet werden, beim Wählen und
beim Umwandeln: rgb (Voreinstellung), der RGB-Abstand der eingebauten Paletten,
oder perceptual, der Unterschied, den das Auge sieht (Abstand in OKLab)</translation>
    </message>
    <message>
        <source>rgb or perceptual</source>
        <translation>rgb oder perceptual</translation>
    </message>
    <message>
        <source>--distance perceptual needs --colours (the built-in palettes are matched by RGB distance)</source>
        <translation>--distance perceptual braucht --colours (die eingebauten Paletten werden nach dem RGB-Abstand zugeordnet)</translation>
    </message>
    <message>
        <source>pegboards of N x N pegs (or N across, M down), outlined and named on
the chart (A1, A2 across, B1 below), the sheets split at their edges where
a board fits a sheet, the cells per board counted; with --chart</source>
        <translation>Stiftplatten mit N x N Stiften (oder N quer, M hoch), umrandet und auf
der Vorlage benannt (A1, A2 quer, B1 darunter), die Blätter an ihren Kanten
geteilt, wo eine Platte auf ein Blatt passt, die Zellen je Platte gezählt;
mit --chart</translation>
    </message>
    <message>
        <source>a number of pegs from %1 to %2, as 29, or across x down, as 29x14</source>
        <translation>eine Anzahl Stifte von %1 bis %2, etwa 29, oder quer x hoch, etwa 29x14</translation>
    </message>
    <message>
        <source>each sheet repeats the last N rows and columns of the sheet before it,
drawn lighter, so the sheets line up (0..3; default 0); with --chart</source>
        <translation>jedes Blatt wiederholt die letzten N Zeilen und Spalten des Blatts davor,
heller gezeichnet, damit die Blätter aneinander passen (0..3; Vorgabe 0);
mit --chart</translation>
    </message>
    <message>
        <source>--board draws the boards on the chart and needs --chart</source>
        <translation>--board zeichnet die Stiftplatten auf die Vorlage und braucht --chart</translation>
    </message>
    <message>
        <source>--overlap repeats cells between the chart&apos;s sheets and needs --chart</source>
        <translation>--overlap wiederholt Zellen zwischen den Blättern der Vorlage und braucht --chart</translation>
    </message>
</context>
<context>
    <name>quilvane::ColourSet</name>
    <message>
        <source>this is not text, so not a colour set</source>
        <translation>das ist kein Text und damit kein Farbset</translation>
    </message>
    <message>
        <source>neither a GIMP palette (&quot;GIMP Palette&quot; first) nor a list of #rrggbb colours</source>
        <translation>weder eine GIMP-Palette („GIMP Palette“ zuerst) noch eine Liste von #rrggbb-Farben</translation>
    </message>
    <message>
        <source>more than %1 colours; a set holds at most %1</source>
        <translation>mehr als %1 Farben; ein Set fasst höchstens %1</translation>
    </message>
    <message>
        <source>the set ends here without a single colour</source>
        <translation>das Set endet hier ohne eine einzige Farbe</translation>
    </message>
    <message>
        <source>the palette&apos;s name is not UTF-8 text</source>
        <translation>der Name der Palette ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>not a colour line: a line of a GIMP palette is R G B and a name</source>
        <translation>keine Farbzeile: eine Zeile einer GIMP-Palette ist R G B und ein Name</translation>
    </message>
    <message>
        <source>the colour %1 %2 %3 is out of range; R, G and B are each 0 to 255</source>
        <translation>die Farbe %1 %2 %3 liegt außerhalb des Bereichs; R, G und B sind jeweils 0 bis 255</translation>
    </message>
    <message>
        <source>not a colour line: a line of the list is #rrggbb and a name</source>
        <translation>keine Farbzeile: eine Zeile der Liste ist #rrggbb und ein Name</translation>
    </message>
    <message>
        <source>the colour&apos;s name is not UTF-8 text</source>
        <translation>der Name der Farbe ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the colour&apos;s name holds a control character</source>
        <translation>der Name der Farbe enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>%1, line %2: %3.</source>
        <translation>%1, Zeile %2: %3.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>the colour set cannot be read: %1</source>
        <translation>das Farbset lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>the colour set is not a regular file</source>
        <translation>das Farbset ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>far too large for a colour set of at most 256 colours</source>
        <translation>viel zu groß für ein Farbset von höchstens 256 Farben</translation>
    </message>
</context>
<context>
    <name>quilvane::ColourSetPanel</name>
    <message>
        <source>At most</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>Farben</translation>
    </message>
    <message numerus="yes">
        <source>Colour set: %1 (%n colours)</source>
        <translation>
            <numerusform>Farbset: %1 (%n Farbe)</numerusform>
            <numerusform>Farbset: %1 (%n Farben)</numerusform>
        </translation>
    </message>
    <message>
        <source>Choosing the colours…</source>
        <translation>Die Farben werden gewählt…</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n colours: error %2
Best palette, %3: error %4</source>
        <translation>
            <numerusform>%1, %n Farbe: Abweichung %2
Beste Palette, %3: Abweichung %4</numerusform>
            <numerusform>%1, %n Farben: Abweichung %2
Beste Palette, %3: Abweichung %4</numerusform>
        </translation>
    </message>
    <message>
        <source>Convert to see the picture in this set&apos;s colours.</source>
        <translation>Wandeln Sie um, um das Bild in den Farben dieses Sets zu sehen.</translation>
    </message>
    <message>
        <source>At most, colours</source>
        <translation>Höchstens, Farben</translation>
    </message>
    <message>
        <source>How many of the set&apos;s colours a design may take</source>
        <translation>Wie viele Farben des Sets ein Motiv nehmen darf</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n colours, error %2</source>
        <translation>
            <numerusform>%1, %n Farbe, Abweichung %2</numerusform>
            <numerusform>%1, %n Farben, Abweichung %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter or Space opens it in Design View</source>
        <translation>Eingabe oder Leertaste öffnet es in der Motivansicht</translation>
    </message>
    <message>
        <source>The colour set&apos;s result, not converted yet</source>
        <translation>Das Ergebnis des Farbsets, noch nicht umgewandelt</translation>
    </message>
    <message>
        <source>&amp;Perceptual match</source>
        <translation>Na&amp;ch Augenmaß abgleichen</translation>
    </message>
    <message>
        <source>Choose and match the set&apos;s colours by the difference the eye sees, not by RGB distance</source>
        <translation>Die Farben des Sets nach dem Unterschied wählen und zuordnen, den das Auge sieht, nicht nach dem RGB-Abstand</translation>
    </message>
</context>
<context>
    <name>quilvane::ColoursUsedDialog</name>
    <message>
        <source>Colours used</source>
        <translation>Verwendete Farben</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Switched off: %1</source>
        <translation>Ausgeschaltet: %1</translation>
    </message>
    <message>
        <source>Isolated cells: %1</source>
        <translation>Vereinzelte Felder: %1</translation>
    </message>
    <message>
        <source>Cells none of whose neighbours above, below, left or right has their colour; &quot;Tidy isolated cells&quot; in Design View changes them to their neighbours&apos; colour.</source>
        <translation>Felder, deren Nachbarn oben, unten, links und rechts alle eine andere Farbe haben; „Vereinzelte Felder bereinigen“ in der Motivansicht gibt ihnen die Farbe ihrer Nachbarn.</translation>
    </message>
    <message>
        <source>Each colour of the chart with its number and how many cells it takes</source>
        <translation>Jede Farbe der Vorlage mit ihrer Nummer und der Zahl ihrer Felder</translation>
    </message>
    <message>
        <source>Packs</source>
        <translation>Packungen</translation>
    </message>
    <message>
        <source>Packs to buy: the cells and the spare margin, rounded up to whole packs</source>
        <translation>Zu kaufende Packungen: die Felder und die Reserve, auf ganze Packungen aufgerundet</translation>
    </message>
    <message>
        <source>How many beads a pack holds: a whole number from 1 to %1</source>
        <translation>Wie viele Perlen eine Packung enthält: eine ganze Zahl von 1 bis %1</translation>
    </message>
    <message>
        <source>Beads to buy over the cells counted, for the ones that go astray: 0 to 100 percent</source>
        <translation>Perlen, die über die gezählten Felder hinaus gekauft werden, für die verloren gehenden: 0 bis 100 Prozent</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Puts the list on the clipboard as text, its columns apart by tabs (Ctrl+C)</source>
        <translation>Legt die Liste als Text in die Zwischenablage, die Spalten durch Tabulatoren getrennt (Strg+C)</translation>
    </message>
    <message>
        <source>&amp;Save as CSV…</source>
        <translation>Als CSV &amp;speichern…</translation>
    </message>
    <message>
        <source>Saves the list as a CSV file, which spreadsheets open</source>
        <translation>Speichert die Liste als CSV-Datei, die Tabellenkalkulationen öffnen</translation>
    </message>
    <message>
        <source>&amp;Beads per pack:</source>
        <translation>&amp;Perlen je Packung:</translation>
    </message>
    <message>
        <source>S&amp;pare:</source>
        <translation>&amp;Reserve:</translation>
    </message>
    <message>
        <source>Packs of %1, %2 % spare</source>
        <translation>Packungen zu %1, %2 % Reserve</translation>
    </message>
    <message>
        <source>The list is on the clipboard.</source>
        <translation>Die Liste ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Save the list of colours as</source>
        <translation>Liste der Farben speichern unter</translation>
    </message>
    <message>
        <source>CSV files|*.csv|All files|*.*</source>
        <translation>CSV-Dateien|*.csv|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>List not saved</source>
        <translation>Liste nicht gespeichert</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>List saved to %1</source>
        <translation>Liste gespeichert in %1</translation>
    </message>
</context>
<context>
    <name>quilvane::Conversion</name>
    <message>
        <source>I think the most accurate palette would be %1 or %2.</source>
        <translation>Ich denke, die genaueste Palette wäre %1 oder %2.</translation>
    </message>
</context>
<context>
    <name>quilvane::DesignDocument</name>
    <message>
        <source>The file %1 is far too large to be a design document.</source>
        <translation>Die Datei %1 ist viel zu groß für ein Motivdokument.</translation>
    </message>
    <message>
        <source>The file %1 is not a Quilvane design document.</source>
        <translation>Die Datei %1 ist kein Quilvane-Motivdokument.</translation>
    </message>
    <message>
        <source>The design document %1 is damaged: %2.</source>
        <translation>Das Motivdokument %1 ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>&quot;colours&quot; must be a list of 1 to 15 colours</source>
        <translation>„colours“ muss eine Liste von 1 bis 15 Farben sein</translation>
    </message>
    <message>
        <source>colour %1 is not an object</source>
        <translation>Farbe %1 ist kein Objekt</translation>
    </message>
    <message>
        <source>colour %1 carries another number</source>
        <translation>Farbe %1 trägt eine andere Nummer</translation>
    </message>
    <message>
        <source>colour %1 needs &quot;rgb&quot;, three channels</source>
        <translation>Farbe %1 braucht „rgb“, drei Kanäle</translation>
    </message>
    <message>
        <source>colour %1 has a channel outside 0..255</source>
        <translation>Farbe %1 hat einen Kanal außerhalb von 0..255</translation>
    </message>
    <message>
        <source>colour %1 has a name that is not text</source>
        <translation>Farbe %1 hat einen Namen, der kein Text ist</translation>
    </message>
    <message>
        <source>colour %1 has &quot;on&quot; that is neither true nor false</source>
        <translation>Farbe %1 hat ein „on“, das weder true noch false ist</translation>
    </message>
    <message>
        <source>&quot;cells&quot; must be 32 rows</source>
        <translation>„cells“ muss 32 Zeilen haben</translation>
    </message>
    <message>
        <source>row %1 of &quot;cells&quot; is not 32 colour numbers</source>
        <translation>Zeile %1 von „cells“ besteht nicht aus 32 Farbnummern</translation>
    </message>
    <message>
        <source>row %1, column %2 is not a colour number from 1 to %3</source>
        <translation>Zeile %1, Spalte %2 ist keine Farbnummer von 1 bis %3</translation>
    </message>
    <message>
        <source>its lists nest far deeper than a design&apos;s</source>
        <translation>seine Listen sind viel tiefer verschachtelt als die eines Motivs</translation>
    </message>
    <message>
        <source>it is not complete JSON</source>
        <translation>es ist kein vollständiges JSON</translation>
    </message>
    <message>
        <source>it has no version number</source>
        <translation>es hat keine Versionsnummer</translation>
    </message>
    <message>
        <source>The design document %1 was made by a newer Quilvane (document version %2); this one reads version %3.</source>
        <translation>Das Motivdokument %1 stammt von einem neueren Quilvane (Dokumentversion %2); dieses liest Version %3.</translation>
    </message>
    <message>
        <source>&quot;colour_set&quot; is not text</source>
        <translation>„colour_set“ ist kein Text</translation>
    </message>
    <message>
        <source>&quot;distance&quot; is neither &quot;rgb&quot; nor &quot;perceptual&quot;</source>
        <translation>„distance“ ist weder „rgb“ noch „perceptual“</translation>
    </message>
    <message>
        <source>it holds no &quot;colours&quot;</source>
        <translation>es enthält keine „colours“</translation>
    </message>
    <message>
        <source>it holds no &quot;cells&quot;</source>
        <translation>es enthält keine „cells“</translation>
    </message>
    <message>
        <source>The design document %1 is a symbolic link; it is not followed.</source>
        <translation>Das Motivdokument %1 ist eine symbolische Verknüpfung; ihr wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>The design document %1 cannot be read: %2.</source>
        <translation>Das Motivdokument %1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The design document %1 is not a regular file.</source>
        <translation>Das Motivdokument %1 ist keine reguläre Datei.</translation>
    </message>
</context>
<context>
    <name>quilvane::DesignEditor</name>
    <message numerus="yes">
        <source>fill %n cell</source>
        <translation>
            <numerusform>%n Feld füllen</numerusform>
            <numerusform>%n Felder füllen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fill %n cells</source>
        <translation>
            <numerusform>%n Feld füllen</numerusform>
            <numerusform>%n Felder füllen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>paint %n cell</source>
        <translation>
            <numerusform>%n Feld malen</numerusform>
            <numerusform>%n Felder malen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>paint %n cells</source>
        <translation>
            <numerusform>%n Feld malen</numerusform>
            <numerusform>%n Felder malen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tidy %n isolated cell</source>
        <translation>
            <numerusform>%n vereinzeltes Feld bereinigen</numerusform>
            <numerusform>%n vereinzelte Felder bereinigen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tidy %n isolated cells</source>
        <translation>
            <numerusform>%n vereinzeltes Feld bereinigen</numerusform>
            <numerusform>%n vereinzelte Felder bereinigen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quilvane::DesignFile</name>
    <message>
        <source>There is no place for the design file: neither XDG_DATA_HOME nor HOME names an absolute folder.</source>
        <translation>Für die Motivdatei gibt es keinen Ort: weder XDG_DATA_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <source>The design file %1 is not a regular file.</source>
        <translation>Die Motivdatei %1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The design file %1 is a symbolic link; the program does not follow links there.</source>
        <translation>Die Motivdatei %1 ist eine symbolische Verknüpfung; das Programm folgt dort keinen Verknüpfungen.</translation>
    </message>
    <message>
        <source>The design file %1 is a folder, not a file.</source>
        <translation>Die Motivdatei %1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The design file %1 cannot be read: %2.</source>
        <translation>Die Motivdatei %1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The design file %1 cannot be read before writing: %2.</source>
        <translation>Die Motivdatei %1 lässt sich vor dem Schreiben nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The design file %1 cannot be written: %2.</source>
        <translation>Die Motivdatei %1 lässt sich nicht schreiben: %2.</translation>
    </message>
    <message>
        <source>The folder %1 for the design file cannot be made: %2.</source>
        <translation>Der Ordner %1 für die Motivdatei lässt sich nicht anlegen: %2.</translation>
    </message>
    <message>
        <source>There is no complete design to save to %1.</source>
        <translation>Es gibt kein vollständiges Motiv, das in %1 gespeichert werden könnte.</translation>
    </message>
    <message>
        <source>The file %1 is not a Quilvane design file.</source>
        <translation>Die Datei %1 ist keine Quilvane-Motivdatei.</translation>
    </message>
    <message>
        <source>The design file %1 holds palette %2; a palette number is 1 to 16.</source>
        <translation>Die Motivdatei %1 enthält Palette %2; eine Palettennummer ist 1 bis 16.</translation>
    </message>
    <message>
        <source>The design file %1 holds the cell byte %2 at row %3, columns %4 and %5; two colours 1 to 15 give 0 to 224.</source>
        <translation>Die Motivdatei %1 enthält das Feldbyte %2 in Zeile %3, Spalten %4 und %5; zwei Farben 1 bis 15 ergeben 0 bis 224.</translation>
    </message>
    <message>
        <source>The design file %1 does not exist.</source>
        <translation>Die Motivdatei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The design file %1 is too short: %2 bytes, a design needs 530.</source>
        <translation>Die Motivdatei %1 ist zu kurz: %2 Bytes, ein Motiv braucht 530.</translation>
    </message>
</context>
<context>
    <name>quilvane::DesignFileActions</name>
    <message>
        <source>Design not saved</source>
        <translation>Motiv nicht gespeichert</translation>
    </message>
    <message>
        <source>A design in a built-in palette is saved as a design record, whose name does not end in .qlvd; %1 does.</source>
        <translation>Ein Motiv in einer eingebauten Palette wird als Motivdatensatz gespeichert, dessen Name nicht auf .qlvd endet; %1 endet darauf.</translation>
    </message>
    <message>
        <source>Replace file?</source>
        <translation>Datei ersetzen?</translation>
    </message>
    <message>
        <source>%1 is not a design file. Replace it with the design?</source>
        <translation>%1 ist keine Motivdatei. Soll sie durch das Motiv ersetzt werden?</translation>
    </message>
    <message>
        <source>A design in the colours of a set is saved as a design document, whose name ends in .qlvd; %1 does not.</source>
        <translation>Ein Motiv in den Farben eines Farbsets wird als Motivdokument gespeichert, dessen Name auf .qlvd endet; %1 endet nicht darauf.</translation>
    </message>
    <message>
        <source>Design not loaded</source>
        <translation>Motiv nicht geladen</translation>
    </message>
    <message>
        <source>Save design as</source>
        <translation>Motiv speichern unter</translation>
    </message>
    <message>
        <source>Open design</source>
        <translation>Motiv öffnen</translation>
    </message>
    <message>
        <source>Quilvane designs|*.qlv;*.qlvd|All files|*.*</source>
        <translation>Quilvane-Motive|*.qlv;*.qlvd|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Quilvane design documents|*.qlvd|All files|*.*</source>
        <translation>Quilvane-Motivdokumente|*.qlvd|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Quilvane designs|*.qlv|All files|*.*</source>
        <translation>Quilvane-Motive|*.qlv|Alle Dateien|*.*</translation>
    </message>
</context>
<context>
    <name>quilvane::ExportOptionsDialog</name>
    <message>
        <source>Chart options</source>
        <translation>Vorlagenoptionen</translation>
    </message>
    <message>
        <source>Centre-to-centre distance of the cells on paper, as on a pegboard</source>
        <translation>Abstand der Feldmitten auf dem Papier, wie auf der Stiftplatte</translation>
    </message>
    <message>
        <source>Fewest sheets</source>
        <translation>Möglichst wenige Blätter</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>%1, as set up for the printer</source>
        <translation>%1, wie für den Drucker eingerichtet</translation>
    </message>
    <message>
        <source>Paper:</source>
        <translation>Papier:</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>&amp;Mirrored, to work from the back</source>
        <translation>&amp;Gespiegelt, zum Arbeiten von der Rückseite</translation>
    </message>
    <message>
        <source>Columns flipped, for ironing or taping from the back of the board</source>
        <translation>Spalten vertauscht, zum Bügeln oder Abkleben von der Rückseite der Platte</translation>
    </message>
    <message>
        <source>%1, landscape</source>
        <translation>%1, Querformat</translation>
    </message>
    <message>
        <source>%1, portrait</source>
        <translation>%1, Hochformat</translation>
    </message>
    <message>
        <source>Cell &amp;pitch:</source>
        <translation>&amp;Rastermaß:</translation>
    </message>
    <message>
        <source>&amp;Sheets:</source>
        <translation>&amp;Blätter:</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>PNG &amp;resolution:</source>
        <translation>PNG-&amp;Auflösung:</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nummern</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Numbers and symbols</source>
        <translation>Nummern und Symbole</translation>
    </message>
    <message>
        <source>A shape for each colour, the same on every sheet, tells the colours apart without reading numbers</source>
        <translation>Eine Form je Farbe, auf jedem Blatt dieselbe, unterscheidet die Farben, ohne Nummern zu lesen</translation>
    </message>
    <message>
        <source>Cells s&amp;how:</source>
        <translation>Felder &amp;zeigen:</translation>
    </message>
    <message>
        <source>How the chart is laid on paper: the cells&apos; pitch, the sheets and the paper</source>
        <translation>Wie die Vorlage aufs Papier kommt: Rastermaß der Felder, Blätter und Papier</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Pegboards outlined and named on the chart, with the cells of each counted; a size of your own as 20 or 20 x 30 pegs</source>
        <translation>Stiftplatten, auf der Vorlage umrandet und benannt, mit den Feldern jeder Platte gezählt; eine eigene Größe als 20 oder 20 x 30 Stifte</translation>
    </message>
    <message>
        <source>1 row and column</source>
        <translation>1 Zeile und Spalte</translation>
    </message>
    <message>
        <source>%1 rows and columns</source>
        <translation>%1 Zeilen und Spalten</translation>
    </message>
    <message>
        <source>Each sheet repeats the last rows and columns of the sheet before it, drawn lighter, so the sheets line up</source>
        <translation>Jedes Blatt wiederholt die letzten Zeilen und Spalten des Blattes davor, heller gezeichnet, damit die Blätter aneinander passen</translation>
    </message>
    <message>
        <source>&amp;Boards:</source>
        <translation>&amp;Stiftplatten:</translation>
    </message>
    <message>
        <source>O&amp;verlap:</source>
        <translation>Über&amp;lappung:</translation>
    </message>
    <message>
        <source>%1 x %2 pegs</source>
        <translation>%1 x %2 Stifte</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the sheets, then the boards</comment>
        <translation>%1; %2</translation>
    </message>
</context>
<context>
    <name>quilvane::FileDrops</name>
    <message>
        <source>Several files</source>
        <translation>Mehrere Dateien</translation>
    </message>
</context>
<context>
    <name>quilvane::FileKind</name>
    <message>
        <source>%1 files were given; only the first, &quot;%2&quot;, is opened.</source>
        <translation>%1 Dateien wurden angegeben; nur die erste, „%2“, wird geöffnet.</translation>
    </message>
</context>
<context>
    <name>quilvane::Framing</name>
    <message>
        <source>cropped %1 x %2</source>
        <translation>zugeschnitten auf %1 x %2</translation>
    </message>
    <message>
        <source>cropped square</source>
        <translation>quadratisch zugeschnitten</translation>
    </message>
    <message>
        <source>cropped</source>
        <translation>zugeschnitten</translation>
    </message>
    <message>
        <source>rotated %1</source>
        <translation>gedreht um %1</translation>
    </message>
    <message>
        <source>flipped horizontally</source>
        <translation>waagerecht gespiegelt</translation>
    </message>
    <message>
        <source>flipped vertically</source>
        <translation>senkrecht gespiegelt</translation>
    </message>
    <message>
        <source>brightness %1</source>
        <translation>Helligkeit %1</translation>
    </message>
    <message>
        <source>contrast %1</source>
        <translation>Kontrast %1</translation>
    </message>
    <message>
        <source>saturation %1</source>
        <translation>Sättigung %1</translation>
    </message>
</context>
<context>
    <name>quilvane::FramingDialog</name>
    <message>
        <source>Frame Picture</source>
        <translation>Bildausschnitt</translation>
    </message>
    <message>
        <source>&amp;Brightness</source>
        <translation>&amp;Helligkeit</translation>
    </message>
    <message>
        <source>C&amp;ontrast</source>
        <translation>&amp;Kontrast</translation>
    </message>
    <message>
        <source>S&amp;aturation</source>
        <translation>&amp;Sättigung</translation>
    </message>
    <message>
        <source>The whole picture, as loaded.</source>
        <translation>Das ganze Bild, wie geladen.</translation>
    </message>
    <message>
        <source>S&amp;quare, centred</source>
        <translation>&amp;Quadratisch, mittig</translation>
    </message>
    <message>
        <source>&amp;Whole picture</source>
        <translation>&amp;Ganzes Bild</translation>
    </message>
    <message>
        <source>Turn &amp;Left</source>
        <translation>&amp;Links drehen</translation>
    </message>
    <message>
        <source>Turn R&amp;ight</source>
        <translation>&amp;Rechts drehen</translation>
    </message>
    <message>
        <source>Flip &amp;horizontally</source>
        <translation>Waagerecht s&amp;piegeln</translation>
    </message>
    <message>
        <source>Flip &amp;vertically</source>
        <translation>Senkrecht spi&amp;egeln</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Crops, turns, flips and adjusts the picture before it is averaged down</source>
        <translation>Beschneidet, dreht, spiegelt und korrigiert das Bild, bevor es verkleinert wird</translation>
    </message>
</context>
<context>
    <name>quilvane::ImageReaderLoading</name>
    <message>
        <source>the file ends inside its header</source>
        <translation>die Datei endet mitten im Dateikopf</translation>
    </message>
    <message>
        <source>its size cannot be read from its header</source>
        <translation>ihre Größe lässt sich aus dem Dateikopf nicht lesen</translation>
    </message>
    <message>
        <source>its header gives a size of %1 x %2 pixels</source>
        <translation>ihr Dateikopf gibt eine Größe von %1 x %2 Pixeln an</translation>
    </message>
    <message>
        <source>the file ends before its pixels do</source>
        <translation>die Datei endet vor dem Ende ihrer Pixel</translation>
    </message>
</context>
<context>
    <name>quilvane::OwnColoursStep</name>
    <message>
        <source>The file &quot;%1&quot; is not a design document and was left as it is; --force replaces it with the design.</source>
        <translation>Die Datei „%1“ ist kein Motivdokument und wurde gelassen, wie sie ist; --force ersetzt sie durch das Motiv.</translation>
    </message>
    <message>
        <source>The design could not be written to &quot;%1&quot;.</source>
        <translation>Das Motiv konnte nicht nach „%1“ geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>quilvane::PictureFile</name>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>not a file of data</source>
        <translation>keine Datei mit Daten</translation>
    </message>
    <message>
        <source>%1 is a folder, not a picture file.</source>
        <translation>%1 ist ein Ordner, keine Bilddatei.</translation>
    </message>
    <message>
        <source>The file %1 is not a regular file (it is %2), so it cannot be a picture.</source>
        <translation>Die Datei %1 ist keine reguläre Datei (sie ist %2) und kann daher kein Bild sein.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: its name leads round a loop of symbolic links.</source>
        <translation>Die Datei %1 lässt sich nicht öffnen: ihr Name führt im Kreis durch symbolische Verknüpfungen.</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: its name is longer than the system allows.</source>
        <translation>Die Datei %1 lässt sich nicht öffnen: ihr Name ist länger, als das System erlaubt.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: more than one file in its folder has a name shown that way. Rename it to open it.</source>
        <translation>Die Datei %1 lässt sich nicht öffnen: in ihrem Ordner wird mehr als eine Datei mit diesem Namen angezeigt. Benennen Sie sie um, um sie zu öffnen.</translation>
    </message>
    <message>
        <source>The file %1 is empty.</source>
        <translation>Die Datei %1 ist leer.</translation>
    </message>
</context>
<context>
    <name>quilvane::PictureLoading</name>
    <message>
        <source>The picture %1 is damaged and cannot be loaded (%2).</source>
        <translation>Das Bild %1 ist beschädigt und kann nicht geladen werden (%2).</translation>
    </message>
    <message>
        <source>The picture %1 is too large to load: %2 x %3 pixels. Pictures may have at most %4 million pixels and %5 pixels a side.</source>
        <translation>Das Bild %1 ist zu groß zum Laden: %2 x %3 Pixel. Bilder dürfen höchstens %4 Millionen Pixel und %5 Pixel je Seite haben.</translation>
    </message>
    <message>
        <source>The file %1 is not a picture in a format this program can read (JPEG, BMP, GIF, PNG or icon).</source>
        <translation>Die Datei %1 ist kein Bild in einem Format, das dieses Programm lesen kann (JPEG, BMP, GIF, PNG oder Symbol).</translation>
    </message>
    <message>
        <source>The crop %1,%2,%3,%4 (left, top, width, height) does not fit inside the picture %5, which is %6 x %7 pixels as shown once turned; a crop must be at least one pixel wide and high and lie within the picture.</source>
        <translation>Der Ausschnitt %1,%2,%3,%4 (links, oben, Breite, Höhe) passt nicht in das Bild %5, das gedreht %6 x %7 Pixel groß ist; ein Ausschnitt muss mindestens ein Pixel breit und hoch sein und innerhalb des Bildes liegen.</translation>
    </message>
    <message>
        <source>The picture %1 is refused: it is built of more than %2 scans, far more than a picture needs, and would hold the program for a long time.</source>
        <translation>Das Bild %1 wird abgelehnt: es besteht aus mehr als %2 Durchgängen, weit mehr als ein Bild braucht, und würde das Programm lange aufhalten.</translation>
    </message>
    <message>
        <source>The picture %1 (%2 x %3 pixels, progressive) would need %4 MB of memory to decode, more than the %5 MB allowed.</source>
        <translation>Das Bild %1 (%2 x %3 Pixel, progressiv) bräuchte zum Dekodieren %4 MB Speicher, mehr als die erlaubten %5 MB.</translation>
    </message>
    <message>
        <source>its header claims %1 x %2 pixels of progressive data, more than a file of %3 bytes can hold</source>
        <translation>sein Dateikopf behauptet %1 x %2 Pixel progressiver Daten, mehr als eine Datei von %3 Bytes fassen kann</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 lässt sich nicht lesen.</translation>
    </message>
</context>
<context>
    <name>quilvane::PngBands</name>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>there is not enough memory for the image</source>
        <translation>für das Bild ist nicht genug Speicher frei</translation>
    </message>
</context>
<context>
    <name>quilvane::ProgramArguments</name>
    <message>
        <source>quilvane: %1
Try &apos;quilvane --help&apos; for more information.
</source>
        <translation>quilvane: %1
„quilvane --help“ gibt weitere Auskunft.
</translation>
    </message>
    <message>
        <source>option &apos;--colours&apos; needs a colour set file</source>
        <translation>die Option „--colours“ braucht eine Farbset-Datei</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>Usage: quilvane [OPTION]... [FILE]
Turn a picture into a 32 x 32 cell colour design drawn with the colours of one of 16
palettes, and lay it out as a numbered chart for beads, cross stitch or tiles.

FILE is a picture (JPEG, PNG, BMP, GIF or icon), which opens in the &quot;Original&quot; box, or a
Quilvane design (.qlv or .qlvd), which opens in Design View. When several files are
named, the first is opened.

Options:
      --colours SET  open the colour set SET (a GIMP palette or lines of &quot;#rrggbb name&quot;),
                     so every conversion also shows the picture in colours chosen from it
  -h, --help         display this help and exit
      --version      output version information and exit

Standard Qt options such as -platform NAME are also taken.
</source>
        <translation>Verwendung: quilvane [OPTION]... [DATEI]
Macht aus einem Bild ein farbiges Motiv aus 32 x 32 Feldern in den Farben einer von 16
Paletten und legt es als nummerierte Vorlage für Bügelperlen, Kreuzstich oder Fliesen an.

DATEI ist ein Bild (JPEG, PNG, BMP, GIF oder Symbol), das im Feld „Original“ geöffnet
wird, oder ein Quilvane-Motiv (.qlv oder .qlvd), das in der Motivansicht geöffnet wird.
Sind mehrere Dateien genannt, wird die erste geöffnet.

Optionen:
      --colours SET  öffnet das Farbset SET (eine GIMP-Palette oder Zeilen „#rrggbb Name“),
                     so dass jede Umwandlung das Bild auch in daraus gewählten Farben zeigt
  -h, --help         zeigt diese Hilfe an und beendet das Programm
      --version      zeigt die Versionsinformation an und beendet das Programm

Auch die üblichen Qt-Optionen wie -platform NAME werden angenommen.
</translation>
    </message>
</context>
<context>
    <name>quilvane::ProgramIdentity</name>
    <message>
        <source>&lt;h3&gt;Quilvane %1&lt;/h3&gt;&lt;p&gt;Quilvane turns a picture into a 32 x 32 cell colour design for beads, cross stitch or tiles, drawn with the 15 colours of one of 16 palettes. It converts the picture with every palette at once, names the two that match it best, and lays the design you choose out as a numbered chart to print or export.&lt;/p&gt;&lt;p&gt;Open a picture by clicking the &quot;Original&quot; box or by dropping it on the window; drop a design file (.qlv) to open it in Design View.&lt;/p&gt;&lt;p&gt;Released under the MIT licence. The program comes with no warranty.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Quilvane %1&lt;/h3&gt;&lt;p&gt;Quilvane macht aus einem Bild ein farbiges Motiv aus 32 x 32 Feldern für Bügelperlen, Kreuzstich oder Fliesen, gezeichnet mit den 15 Farben einer von 16 Paletten. Es wandelt das Bild mit allen Paletten zugleich um, nennt die beiden, die am besten passen, und legt das gewählte Motiv als nummerierte Vorlage zum Drucken oder Exportieren an.&lt;/p&gt;&lt;p&gt;Öffnen Sie ein Bild mit einem Klick auf das Feld „Original“ oder indem Sie es auf das Fenster ziehen; ziehen Sie eine Motivdatei (.qlv) darauf, um sie in der Motivansicht zu öffnen.&lt;/p&gt;&lt;p&gt;Veröffentlicht unter der MIT-Lizenz. Das Programm wird ohne jede Gewährleistung geliefert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Quilvane</source>
        <translation>Über Quilvane</translation>
    </message>
</context>
<context>
    <name>quilvane::ProgramSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Settings not read</source>
        <translation>Einstellungen nicht gelesen</translation>
    </message>
    <message>
        <source>The settings file %1 is not used: %2. Quilvane starts from its defaults, and what it remembers in this run (folders, options) is forgotten when it ends.</source>
        <translation>Die Einstellungsdatei %1 wird nicht benutzt: %2. Quilvane beginnt mit seinen Voreinstellungen, und was es sich in diesem Lauf merkt (Ordner, Optionen), ist nach dem Beenden vergessen.</translation>
    </message>
</context>
<context>
    <name>quilvane::QtDialogPlatform</name>
    <message>
        <source>The file name is too long. Choose a shorter path.</source>
        <translation>Der Dateiname ist zu lang. Wählen Sie einen kürzeren Pfad.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Type the name of a program to start.</source>
        <translation>Geben Sie den Namen eines Programms ein, das gestartet werden soll.</translation>
    </message>
</context>
<context>
    <name>quilvane::QuilvaneApp</name>
    <message>
        <source>Chart sent to the printer %1</source>
        <translation>Vorlage an den Drucker %1 geschickt</translation>
    </message>
    <message>
        <source>Chart printed to %1</source>
        <translation>Vorlage nach %1 gedruckt</translation>
    </message>
    <message>
        <source>Design saved to %1</source>
        <translation>Motiv in %1 gespeichert</translation>
    </message>
    <message>
        <source>Design opened from %1</source>
        <translation>Motiv aus %1 geöffnet</translation>
    </message>
    <message>
        <source>Design not saved</source>
        <translation>Motiv nicht gespeichert</translation>
    </message>
    <message>
        <source>Design not loaded</source>
        <translation>Motiv nicht geladen</translation>
    </message>
    <message>
        <source>&amp;About Quilvane</source>
        <translation>&amp;Über Quilvane</translation>
    </message>
    <message>
        <source>&amp;Print chart…</source>
        <translation>Vorlage &amp;drucken…</translation>
    </message>
    <message>
        <source>&amp;Export chart…</source>
        <translation>Vorlage &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Save design as…</source>
        <translation>Motiv &amp;speichern unter…</translation>
    </message>
    <message>
        <source>&amp;Open design…</source>
        <translation>Motiv &amp;öffnen…</translation>
    </message>
    <message>
        <source>&amp;Colours used</source>
        <translation>&amp;Verwendete Farben</translation>
    </message>
</context>
<context>
    <name>quilvane::ToolMessages</name>
    <message>
        <source>charts cannot be drawn: the window platform did not start</source>
        <translation>Vorlagen können nicht gezeichnet werden: die Fensterplattform ist nicht gestartet</translation>
    </message>
</context>
<context>
    <name>quilvane::ToolkitLoader</name>
    <message>
        <source>pictures other than JPEG and PNG, source pictures and charts need %1, which could not be loaded: %2</source>
        <translation>Bilder außer JPEG und PNG, Ausgangsbilder und Vorlagen brauchen %1, das nicht geladen werden konnte: %2</translation>
    </message>
    <message>
        <source>it is neither beside the program nor in %1</source>
        <translation>es liegt weder neben dem Programm noch in %1</translation>
    </message>
    <message>
        <source>it is not this program&apos;s module</source>
        <translation>es ist nicht das Modul dieses Programms</translation>
    </message>
    <message>
        <source>it is version %1, and this program is version %2</source>
        <translation>es hat die Version %1, und dieses Programm die Version %2</translation>
    </message>
</context>
<context>
    <name>quilvane::ToolkitWork</name>
    <message>
        <source>the picture could not be encoded</source>
        <translation>das Bild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>The source picture could not be written to &quot;%1&quot;: %2</source>
        <translation>Das Ausgangsbild konnte nicht nach „%1“ geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>quilvane::WholeFile</name>
    <message>
        <source>it is a symbolic link</source>
        <translation>sie ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 (the file is in place, but may not survive a crash)</source>
        <translation>%1 (die Datei ist da, übersteht aber vielleicht keinen Absturz)</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>quilvane::frmMain</name>
    <message>
        <source>(none yet)</source>
        <translation>(noch keine)</translation>
    </message>
    <message>
        <source>(none on this computer)</source>
        <translation>(keine auf diesem Rechner)</translation>
    </message>
    <message>
        <source>Colour set not opened</source>
        <translation>Farbset nicht geöffnet</translation>
    </message>
    <message>
        <source>Choosing colours from %1…</source>
        <translation>Farben aus %1 werden gewählt…</translation>
    </message>
    <message>
        <source>&amp;Error Diffusion</source>
        <translation>&amp;Fehlerstreuung</translation>
    </message>
    <message>
        <source>&amp;Frame Picture…</source>
        <translation>Bild&amp;ausschnitt…</translation>
    </message>
    <message>
        <source>Picture not framed</source>
        <translation>Bildausschnitt nicht möglich</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; can no longer be read to show it for framing.</source>
        <translation>Das Bild „%1“ lässt sich nicht mehr lesen, um es für den Ausschnitt zu zeigen.</translation>
    </message>
    <message>
        <source>Tuesday, October 22, 2002.  1:09 AM EST.</source>
        <translation>Dienstag, 22. Oktober 2002.  1:09 Uhr EST.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>&amp;Closest Color</source>
        <translation>&amp;Nächste Farbe</translation>
    </message>
    <message>
        <source>&amp;Semi-Random (Speckly)</source>
        <translation>&amp;Halbzufällig (gesprenkelt)</translation>
    </message>
    <message>
        <source>Cell Side:</source>
        <translation>Feldgröße:</translation>
    </message>
    <message>
        <source>Cell Font Size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Between Cells:</source>
        <translation>Feldabstand:</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nummern</translation>
    </message>
    <message>
        <source>Printer Friendly</source>
        <translation>Druckfreundlich</translation>
    </message>
    <message>
        <source>Template BG Color:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All files|*.*</source>
        <translation>*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Loading %1…</source>
        <translation>%1 wird geladen…</translation>
    </message>
    <message>
        <source>Picture not loaded</source>
        <translation>Bild nicht geladen</translation>
    </message>
    <message>
        <source>&amp;Open picture…</source>
        <translation>&amp;Bild öffnen…</translation>
    </message>
    <message>
        <source>Open colour &amp;set…</source>
        <translation>Farb&amp;set öffnen…</translation>
    </message>
    <message>
        <source>Recen&amp;t colour sets</source>
        <translation>Zuletzt benutzte Farbse&amp;ts</translation>
    </message>
    <message>
        <source>&amp;GIMP palettes</source>
        <translation>G&amp;IMP-Paletten</translation>
    </message>
    <message>
        <source>C&amp;lose colour set</source>
        <translation>Farbset sch&amp;ließen</translation>
    </message>
    <message>
        <source>S&amp;quare, centred</source>
        <translation>&amp;Quadratisch, mittig</translation>
    </message>
    <message>
        <source>&amp;Whole picture</source>
        <translation>&amp;Ganzes Bild</translation>
    </message>
    <message>
        <source>&amp;Reset framing</source>
        <translation>Ausschnitt &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Converts a picture into a 32 x 32 design with each of 16 palettes</source>
        <translation>Wandelt ein Bild mit jeder von 16 Paletten in ein Motiv aus 32 x 32 Feldern um</translation>
    </message>
    <message>
        <source>The picture to convert; Ctrl+O opens another</source>
        <translation>Das umzuwandelnde Bild; Strg+O öffnet ein anderes</translation>
    </message>
    <message>
        <source>Converts the picture with each palette to its closest colours</source>
        <translation>Wandelt das Bild mit jeder Palette in deren nächste Farben um</translation>
    </message>
    <message>
        <source>Converts the picture with each palette, mixing its two closest colours at random</source>
        <translation>Wandelt das Bild mit jeder Palette um und mischt dabei deren zwei nächste Farben zufällig</translation>
    </message>
    <message>
        <source>The two palettes closest to the picture</source>
        <translation>Die zwei Paletten, die dem Bild am nächsten kommen</translation>
    </message>
    <message>
        <source>The side of a chart cell, in pixels</source>
        <translation>Die Seitenlänge eines Feldes der Vorlage, in Pixeln</translation>
    </message>
    <message>
        <source>The size of the chart&apos;s numbers, in points</source>
        <translation>Die Größe der Nummern der Vorlage, in Punkt</translation>
    </message>
    <message>
        <source>The pixels between the chart&apos;s cells</source>
        <translation>Die Pixel zwischen den Feldern der Vorlage</translation>
    </message>
    <message>
        <source>Red of the chart&apos;s background, 0 to 255</source>
        <translation>Rot des Vorlagenhintergrunds, 0 bis 255</translation>
    </message>
    <message>
        <source>Green of the chart&apos;s background, 0 to 255</source>
        <translation>Grün des Vorlagenhintergrunds, 0 bis 255</translation>
    </message>
    <message>
        <source>Blue of the chart&apos;s background, 0 to 255</source>
        <translation>Blau des Vorlagenhintergrunds, 0 bis 255</translation>
    </message>
    <message>
        <source>Shows each cell&apos;s colour number in the chart</source>
        <translation>Zeigt in der Vorlage die Farbnummer jedes Feldes</translation>
    </message>
    <message>
        <source>Black numbers on white cells, for printing</source>
        <translation>Schwarze Nummern auf weißen Feldern, zum Drucken</translation>
    </message>
    <message>
        <source>Enter or Space opens it in Design View</source>
        <translation>Eingabe oder Leertaste öffnet es in der Motivansicht</translation>
    </message>
    <message>
        <source>Palette %1, not converted yet</source>
        <translation>Palette %1, noch nicht umgewandelt</translation>
    </message>
    <message>
        <source>Palette %1, error %2, best</source>
        <translation>Palette %1, Abweichung %2, die beste</translation>
    </message>
    <message>
        <source>Palette %1, error %2, second best</source>
        <translation>Palette %1, Abweichung %2, die zweitbeste</translation>
    </message>
    <message>
        <source>Palette %1, error %2</source>
        <translation>Palette %1, Abweichung %2</translation>
    </message>
</context>
<context>
    <name>quilvane::frmTemplate</name>
    <message>
        <source>it would be %1 x %2 pixels</source>
        <translation>sie wäre %1 x %2 Pixel groß</translation>
    </message>
    <message>
        <source>its size is past counting in pixels</source>
        <translation>ihre Größe lässt sich in Pixeln nicht mehr zählen</translation>
    </message>
    <message>
        <source>This chart is too large to show: %1, and a window holds at most %2 pixels each way. A smaller Cell Side or Between Cells brings it back.</source>
        <translation>Diese Vorlage ist zu groß zum Anzeigen: %1, und ein Fenster fasst höchstens %2 Pixel in jeder Richtung. Eine kleinere Feldgröße oder ein kleinerer Feldabstand holt sie zurück.</translation>
    </message>
    <message>
        <source>Design View</source>
        <translation>Motivansicht</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Painting with colour %1 · Shift+click fills · Alt+click picks</source>
        <translation>Malen mit Farbe %1 · Umschalt+Klick füllt · Alt+Klick nimmt die Farbe auf</translation>
    </message>
    <message>
        <source>Painting stopped</source>
        <translation>Malen beendet</translation>
    </message>
    <message>
        <source>Painting with colour %1</source>
        <translation>Malen mit Farbe %1</translation>
    </message>
    <message>
        <source>P&amp;aint cells</source>
        <translation>Felder &amp;malen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Tidy isolated cells</source>
        <translation>Vereinzelte Felder &amp;bereinigen</translation>
    </message>
    <message>
        <source>High-contrast &amp;numbers</source>
        <translation>&amp;Kontrastreiche Zahlen</translation>
    </message>
    <message>
        <source>The chart of the design, with its legend and a preview</source>
        <translation>Die Vorlage des Motivs mit ihrer Legende und einer Vorschau</translation>
    </message>
    <message>
        <source>Chart, legend and preview</source>
        <translation>Vorlage, Legende und Vorschau</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Chart background</source>
        <translation>Hintergrund der Vorlage</translation>
    </message>
    <message>
        <source>Double-click for another background colour</source>
        <translation>Doppelklick für eine andere Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Double-click to lay the chart out again</source>
        <translation>Doppelklick legt die Vorlage neu an</translation>
    </message>
    <message>
        <source>Show colour %1 in the chart</source>
        <translation>Farbe %1 in der Vorlage zeigen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The design at its own size, a pixel a cell</source>
        <translation>Das Motiv in eigener Größe, ein Pixel je Feld</translation>
    </message>
    <message>
        <source>Bar across the middle</source>
        <translation>Balken quer durch die Mitte</translation>
    </message>
    <message>
        <source>Bar down the middle</source>
        <translation>Balken senkrecht durch die Mitte</translation>
    </message>
    <message>
        <source>Double-click for another bar colour</source>
        <translation>Doppelklick für eine andere Balkenfarbe</translation>
    </message>
    <message numerus="yes">
        <source>%1, 32 x 32 cells in %n colours</source>
        <translation>
            <numerusform>%1, 32 x 32 Felder in %n Farbe</numerusform>
            <numerusform>%1, 32 x 32 Felder in %n Farben</numerusform>
        </translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Farbe %1</translation>
    </message>
</context>
</TS>
