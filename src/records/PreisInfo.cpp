/*
 * Resets price rows and adds up an order's net total from its parts.
 */
#include "records/PreisInfo.h"

#include "records/VorgangRec.h"

void ClearPreisInfo(TPreisInfo &Info) { Info = TPreisInfo(); }

double GetVorgangNetto(const TVorgang &V)
{
    return V.GrundDM + V.GewichtDM + V.TerminDM + V.SonderDM + V.SpaetDM + V.VSummeDM - V.RabattDM;
}
