#pragma once
// The saved work of the last run at the program's first idle step: a job saved by Save & Exit
// comes back with its document and the resume dialog; a job the program lost when it ended
// unexpectedly is offered with a question.

// Question 111 "Unexpected program stop occured. Do you want to continue now?".
constexpr int MSG_UNEXPECTED_STOP = 111;

// Loads the saved state (LoadWorkState without a path). For a record neither saved by Save &
// Exit nor stopped asks question 111: Yes continues the task; No keeps the record only as a
// stopped one in file 0, so that the next start asks nothing and the Continue command can still
// take it up.
void ResumeAtFirstShow();

// Puts the record of a job saved by Save & Exit back through ApplyWorkState and asks for the
// resume dialog when the saved state is loaded.
void InstallWorkResumeHooks();
