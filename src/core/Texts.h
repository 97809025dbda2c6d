// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every text the program shows, written in Traditional Chinese: the program's
// own language and the source of its translations. Each is a function that
// asks the installed translator when it is called, so a text is always in the
// language of the moment and nothing runs at start. Names of stored things and
// formats of stored data are not shown texts: see core/Names.h and
// core/Formats.h.
namespace Texts {

QString appTitle();

// Main window
QString mainWindowTitle();
QString settingsGroupTitle();
QString modeShutdown();
QString modeAlarm();
QString warnFiveMinutesBefore();
QString remindNotes();
QString openNotebookHint();
QString repeatMusic();
QString shuffle();
QString shuffleHint();
QString playFromList();
QString playFromListHint();
QString openPlaylistEditorHint();
QString loopTest();
QString loadFile();
QString loadFileHint();
QString start();
QString stop();
QString openFileTitle();

// Window frame
QString systemMenuMinimise();
QString systemMenuClose();

// Tray and context menu
QString show();
QString hide();
QString animate();
QString shutDownNow();
QString leave();
// While a shutdown runs, and while music plays
QString postponeTenMinutes();
QString cancelShutdown();
QString stopMusic();
// ... while something is in play: the title, then what comes, when and how
// long until, what a power-off waits for, what plays
QString tipShutdown();
QString tipAlarm();
QString tipLeft();
QString tipSeconds();
QString tipWaitingFor();
QString tipAndMore();
QString tipPlaying();

// Close query
QString reallyLeave();
QString closeProgramTitle();

// Schedule
QString noModeTicked();
QString noPlaylist();

// Alarm player and playlist file
QString noMusicFileLoadFirst();
QString noMusicFile();
QString noPlayerOpen();
QString unknownErrorCode();
QString cannotOpenFile();
QString cannotCreateFile();
// Data files that are not what they should be; %1 is the path
QString dataFileNotRegular();
QString dataFileForeignLink();
// An alarm whose music could not play; %1 is what went wrong
QString alarmFellBackToDefault();
QString fileNotFound();
QString cannotPlayFile();
// Why a music file did not play; %1 is the file, %2 the library's words
QString notAMusicFile();
QString playerStalled();
// The music helper was killed, crashed or was stopped: not the file's doing
QString playerStoppedUnexpectedly();
QString soundOutputFailed();
// Why a path is not a music file, how the music helper ended (%1 is its exit
// status) and why libmpv did not play
QString isAFolder();
QString isNotARegularFile();
QString playerExitStatus();
QString libmpvCouldNotStart();
// Playlist entries that could not play; %1 lists them, one a line
QString listEntriesSkipped();
QString nothingInListPlays();
// The sound system went away while music played; %1 is its own words
QString soundOutputLost();
// Without libmpv; %1 says what sounds instead, %2 is the loader's words
QString musicNeedsLibmpv();
QString alarmToneInstead();
// Not even the default sound plays; %1 is why
QString alarmToneForDefault();
// The status bar while the desktop's alarm sound rings
QString alarmToneName();
// ... and as the grid heads them
QString noteDueHeader();
QString noteTitleHeader();
QString noteContentHeader();
// %1 is the path
QString noteFileMissing();
QString noNotes();
// Note entry dialog
QString noteEntryTitle();
QString noteTitleLabel();
QString noteDateLabel();
QString noteTimeLabel();
QString noteContentLabel();
QString noteEntrySaveHint();
QString dueInPast();
QString blankTitleOrContent();
// Notebook
QString notebookTitle();
QString noteGridHint();
QString addNoteHint();
QString deleteNoteHint();
QString editNoteHint();
QString clearAll();
QString saveAndLeave();
QString addNote();
QString deleteNote();
QString editNote();
QString reallyDelete();
QString reallyDeleteAll();
QString noteRecordsTitle();
QString reallyLeaveNotebook();
QString savedNotes();
QString savedPlaylist();
QString unsavedWasSaved();
QString unsavedNotSaved();
// Reminder window
QString reminderTitle();
// Note store (the record set's own errors); %1 is the file, %2 the reason
QString storeClosed();
QString storeNoCurrentRecord();
QString storeNotEditing();
QString storeFieldNotFound();
QString storeNotADateTime();
QString storeFileNotFound();
QString storeFileUnreadable();
QString storeFileNotSaved();

// Power-off that did not happen; %1 is the reason the system gave
QString powerOffFailed();
QString systemSaysCanPowerOff();
QString powerActionFailed();
// Why the system would not power off: one sentence leads, the system's own
// words follow as detail
QString powerNeedsPassword();
QString powerNotAllowed();
QString powerNotSupported();
QString powerNoLoginManager();
QString powerRefusedBySystem();
QString powerBlockedBy();
QString powerBlocker();
QString powerDetail();
// Said at 開始 when the system would not simply power off at the target
QString powerCheckChallenge();
QString powerCheckNo();
QString powerCheckNa();
QString powerCheckUnknown();
QString powerCheckRuns();

// The last minute before a power-off
QString countdownTitle();
QString countdownSeconds();
QString countdownWaiting();
QString countdownPast();
QString countdownSlept();
// The menu's words, on buttons that may need shorter ones
QString countdownCancel();
QString countdownPostpone();
QString countdownPowerNow();
// The date and time of the power-off below the count
// A power-off held because changes could not be saved: the user chooses
QString countdownUnsaved();
QString countdownHeld();
QString powerOffAnyway();
QString tipUnsavedChanges();

// Our own shut-down dialog, used where the desktop offers none
QString shutDownTitle();
QString shutDownPrompt();
QString shutDownPowerOff();
QString shutDownReboot();
QString shutDownLogOut();
QString shutDownCancel();

// Message box buttons and the question box's title
QString yes();
QString no();
QString questionTitle();
QString ok();
QString cancel();

// Framework errors
QString notAnInteger();
QString listIndexOutOfBounds();
QString unexpectedError();
QString resourceNotFound();
QString librarySymbolMissing();
QString invalidDateTime();
QString outOfMemory();

// Playlist editor
QString playlistTitle();
QString loadFolder();
QString clearList();
QString add();
QString remove();
QString noMusicInFolder();
// A folder the window cannot read; %1 the folder, %2 the system's reason
QString folderUnreadable();
// "確定" waited in vain for a folder on a slow or dead disk
QString folderStillReading();
// Files left out of the list, one full path a line in %1
QString namesNotHeld();
QString filesGone();
// More names than a message shows; %1 how many more
QString andMoreFiles();
// A name the file dialog could not give back as it is on disk; %1 the folder
QString nameNotKept();

// Five-minute warning
QString warningTitle();
QString fiveMinutesLeft();

// Command line; %1 is the value given. Some are composed of the texts above.
QString cliDescription();
QString cliShutdownAt();
QString cliShutdownIn();
QString cliAlarmAt();
QString cliAlarmIn();
QString cliNoWarning();
QString cliPostpone();
QString cliCancel();
QString cliStatus();
QString cliHidden();
QString cliBadTime();
QString cliBadSpan();
QString cliBadPostpone();
QString cliTooLong();
QString cliPastTime();
QString cliTooFar();
QString cliSkippedTime();
QString cliOneCommand();
QString cliNoWarningAlone();
QString cliUnexpected();
QString cliNotRunning();
QString cliNothingToPostpone();
QString cliNoDisplay();
// A Wayland desktop without XWayland, and Qt without its Wayland platform
QString cliNoWaylandSupport();
QString cliNoBus();
QString cliNoAnswer();
QString cliForeign();
QString cliNotStarted();
QString cliStartEnded();
QString cliStartSilent();
QString cliBusy();
QString cliRefused();
// --status
QString statusRunning();
QString statusStopped();
QString statusMode();
QString statusNoMode();
QString statusTarget();
QString statusLeft();
QString statusWaiting();

} // namespace Texts
