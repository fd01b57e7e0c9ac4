<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Welcome.MenuContext.btn"><source/><translation>Set Up the Plug-in…</translation></message>
    <message id="Welcome.MenuContext.content"><source/><translation>With the plug-in for GNOME Files, a right click extracts or previews an archive, or compresses files and folders.</translation></message>
    <message id="Welcome.MenuContext.title"><source/><translation>Right in your file manager</translation></message>
    <message id="Welcome.Next"><source/><translation>Next page</translation></message>
    <message id="Welcome.OpenWith.btn"><source/><translation>Get Started</translation></message>
    <message id="Welcome.OpenWith.content"><source/><translation>Right-click an archive, choose “Open With” and make Velmo Crateon the default. From then on a double click extracts it.</translation></message>
    <message id="Welcome.OpenWith.title"><source/><translation>Extract with a double click</translation></message>
    <message id="Welcome.Previous"><source/><translation>Previous page</translation></message>
    <message id="Welcome.Window.title"><source/><translation>Welcome to Velmo Crateon</translation></message>
</context>
</TS>
