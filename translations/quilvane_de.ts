<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Open colour set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour sets (*.gpl *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilvane::ColourSetPanel</name>
    <message>
        <source>At most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Colour set: %1 (%n colours)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Choosing the colours…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1, %n colours: error %2
Best palette, %3: error %4</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Convert to see the picture in this set&apos;s colours.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilvane::FramingDialog</name>
    <message>
        <source>Frame Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square, centred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ontrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;aturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The whole picture, as loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilvane::ProgramSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is not used: %2. Quilvane starts from its defaults, and what it remembers in this run (folders, options) is forgotten when it ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilvane::frmMain</name>
    <message>
        <source>Open colour set…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent colour sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMP palettes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none on this computer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close colour set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour set not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choosing colours from %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Error Diffusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frame Picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square, centred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset framing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture not framed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; can no longer be read to show it for framing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
