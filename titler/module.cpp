// The loadable module r-azod.vlx: its exports are defined in this folder and
// linked in whole from the titler_plugin library.
