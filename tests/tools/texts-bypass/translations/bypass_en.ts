<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Texts</name>
    <message>
        <source>甲 %1</source>
        <translation>First</translation>
    </message>
    <message>
        <source>乙(&amp;B)</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>丁<byte value="xd"/>
%1</source>
        <translation>Fourth %1</translation>
    </message>
    <message>
        <source>戊</source>
        <translation>Fifth</translation>
    </message>
</context>
</TS>
