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
        <source>A board is a number of pegs from %1 to %2, as 29, or across x down, as 29 x 14.</source>
        <translation>Eine Platte ist eine Zahl von Stiften von %1 bis %2, etwa 29, oder quer x hoch, etwa 29 x 14.</translation>
    </message>
    <message>
        <source>%1 %2 x %3</source>
        <translation>%1 %2 x %3</translation>
    </message>
    <message>
        <source>%1; 1 board: %2</source>
        <translation>%1; 1 Platte: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n boards: %2</source>
        <translation>
            <numerusform>%1; %n Platte: %2</numerusform>
            <numerusform>%1; %n Platten: %2</numerusform>
        </translation>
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
</context>
</TS>
