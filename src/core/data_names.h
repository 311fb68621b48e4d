// The names of the program's files and folders and of its settings sections, each spelled once,
// here, exactly as documented: every reader and writer uses these constants. A data file's path
// is DataPath (or PersonalPath, for this computer's own files) followed by its name; a file that
// exists is found ignoring letter case, and a new one is made under the spelling given here.
#pragma once

namespace pw {

// Sections of the per-user settings store (application "Punchwell").
inline constexpr char kSetupSection[] = "Setup";
inline constexpr char kNoCoSection[] = "NoCo";  // one key per employee: carry-over off or on

// The program's executables, by the names they run under and as the data folder keeps them.
inline constexpr char kHostExecutable[] = "Punchwell";
inline constexpr char kOlderHostExecutable[] = "Punchwell Version 9";
inline constexpr char kWorkstationExecutable[] = "PwlPWS";
inline constexpr char kWorkstationProgramFile[] = "PwlPWS.exe";
inline constexpr char kHostProgramFile[] = "punchwell.exe";
inline constexpr char kGuideFile[] = "PunchwellGuide.pdf";  // beside the program

// The employees: the employee file, its slot index, the in-active employee file, the endings of
// their daily copies ("<weekday>  EDB.dat", "<weekday>  IADB.dat"), the employee file that a
// restore replaced, and the employee record of a transport set.
inline constexpr char kEmployeeFile[] = "PwlEmployeeV6.dat";
inline constexpr char kSlotIndexFile[] = "ERecs.dat";
inline constexpr char kInactiveFile[] = "IAEmployee.Dat";
inline constexpr char kDailyCopyEnd[] = "  EDB.dat";
inline constexpr char kDailyInactiveCopyEnd[] = "  IADB.dat";
inline constexpr char kEmployeeBackupFile[] = "PwlEmployeeV6.bak";
inline constexpr char kTransportEmployeeFile[] = "Employee Name.EMP";
inline constexpr char kStatusNotesFile[] = "StatusNotes.dat";

// Time cards: one folder an employee under kCardRoot, one file a card (its name and extension
// are the card room's own: cards/card_files.h), its lock file the card's path with the
// extension kCardLockExtension; the card archive.
inline constexpr char kCardRoot[] = "PwlCards";
inline constexpr char kCardLockExtension[] = "bak";
inline constexpr char kArchiveFolder[] = "Card Archive";
// A rename of an employee's card folder while it is under way: one record a rename, in the
// program folder itself (never below kCardRoot, so that no listing of card folders takes it for
// a card or a folder of cards), named after the new card folder with kRenameRecordExtension.
inline constexpr char kRenameRecordExtension[] = ".rnm";
// A move of times between an employee's cards while it is under way (a transfer into a new card,
// a close, a re-open): one record a move, in the folder kCardMoveFolder of the card folder (made
// by the move's first record, so that one look at it tells a folder with no move under way),
// named after the days its cards span, with kCardMoveRecordExtension (no listing of cards takes
// it for one). Records of an earlier release lie in the card folder itself: the start finds those.
inline constexpr char kCardMoveFolder[] = "Card Moves";
inline constexpr char kCardMoveRecordExtension[] = ".cmv";
inline constexpr char kAutoOutFile[] = "AC.dat";
inline constexpr char kNotifyQueueFile[] = "NotifyList.txt";
inline constexpr char kCardSettingsFile[] = "NCards.TXT";

// Settings files of the program folder.
inline constexpr char kProgSetFile[] = "ProgSet.rsc";
inline constexpr char kLabelsFile[] = "labels.dat";
inline constexpr char kTasksFile[] = "Tasks.rsc";
inline constexpr char kAlarmsFile[] = "Alarms.txt";
inline constexpr char kSmtpSetupFile[] = "PwlSMTPSetup.inf";

// Sounds: the click, the notification, and the folder of the alarm sounds.
inline constexpr char kClickSoundFile[] = "PwSound1.wav";
inline constexpr char kNotifySoundFile[] = "notify.wav";
inline constexpr char kAlarmSoundsFolder[] = "Alarm Sounds";

// The shared settings files that every running copy rewrites, and the workstations' marker.
inline constexpr char kSyncCodeFile[] = "NTSFile.rsc";
inline constexpr char kPrintCodesFile[] = "NEPAFile.rsc";
inline constexpr char kWriterDateFile[] = "DFile.rsc";
inline constexpr char kNoStationSyncMarker[] = "NTS.RSC";

// The configuration record files: the host's three copies, and in the folder of the
// per-computer files one a workstation, named after the computer with kStationConfigSuffix.
// The host's copies are in the order they are written; a reader takes the last one that holds a
// whole record.
inline constexpr const char* kHostConfigFiles[] = {"BFS.DAT", "UIHELP.HLP", "SCREEN.BMP"};
inline constexpr char kStationConfigSuffix[] = ".bmp";
inline constexpr char kPersonalFolder[] = "8LWP";
// In this computer's folder of kPersonalFolder: its per-computer files have been moved there.
inline constexpr char kPersonalFolderMarker[] = "Updated.txt";

// Markers, files and folders whose existence switches an option, and the small files of one
// option each. Those read after PersonalPath are this computer's own.
inline constexpr char kMessagingMarker[] = "EME.RSC";                   // in the data folder
inline constexpr char kConsoleMarker[] = "PwlCOMACCESS";                // folder in the data folder
inline constexpr char kQuickViewMarker[] = "Inf.txt";                   // after PersonalPath
inline constexpr char kBirthdayFile[] = "ABD.TXT";                      // in the data folder
inline constexpr char kFontCheckMarker[] = "NSFM";                      // after PersonalPath
inline constexpr char kClock24File[] = "24hr.rsc";                      // in the data folder
inline constexpr char kNoDisplayScaleCheckMarker[] = "NoDPICheck.dat";  // in the data folder
inline constexpr char kRackLockMarker[] = "screen3.img";                // after PersonalPath
inline constexpr char kPersonalRacksFile[] = "PwlPersonalized";         // after PersonalPath
inline constexpr char kAlertSwitchFile[] = "PwlAlert%1.inf";  // after PersonalPath; %1: its number

// Messages: the folder of the mailboxes, the management's mailbox, and the endings of the
// message files' names; the employee alerts, the bulletin, and the e-mail text of a card.
inline constexpr char kMessagesFolder[] = "Messages";
inline constexpr char kManagementMailbox[] = "Management";
inline constexpr char kNewMessageEnding[] = "New.txt";
inline constexpr char kReadMessageEnding[] = "Read.txt";
inline constexpr char kSentMessageEnding[] = "Sent.txt";
inline constexpr char kAlertsFile[] = "AlertMessages.txt";
inline constexpr char kBulletinFile[] = "Bulletin.txt";
inline constexpr char kEmailTextName[] = "Pwlemail.txt";

// Folders made on a chosen drive or storage device: backups, transport sets, exports.
inline constexpr char kBackupRoot[] = "Pwl Backup";
// In a backup set (and a "before restore" set): what the set holds of the two employee files,
// which of them was not there when it was made, and whether it was made whole.
inline constexpr char kSetRecordFile[] = "PwlSetContents.txt";
inline constexpr char kTransportRoot[] = "Pwl Transport";
inline constexpr char kExportFolder[] = "Pwl Export Data";

}  // namespace pw
