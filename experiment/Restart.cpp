#include "experiment/Restart.h"

#include "form/Form.h"
#include "ui/Controls.h"
#include "ui/Timer.h"

void Restart_Click(Form& form)
{
    if (form.Restart->Caption() == kStartCaption) {
        form.Restart->SetCaption(kStopCaption);
        form.LockFID->SetCaption(kFidTitle);
        form.state.ScanStartTime = 0;
        form.Timer1->SetEnabled(true);
    } else {
        form.Restart->SetCaption(kStartCaption);
        form.LockFID->SetCaption(kFidTitle);
        form.Timer1->SetEnabled(false);
    }
}
