import { ResourceService } from '../api/ResourceService';
import type { TokenObject } from './types/sessionTypes';

export interface PublicInvite {
  email?: string | null;
  company?: string;
  role?: string | null;
  status: 'pending' | 'accepted' | 'expired' | 'revoked';
  user_exists?: boolean;
}

export interface InviteAcceptFields {
  email?: string;
  first_name?: string;
  last_name?: string;
  password: string;
}

/** Invitations of staff into a company, and their public side (accepting a link). */
export class InvitesService extends ResourceService {
  async resend(id: number): Promise<unknown> {
    return (await this.api.post(`${this.getUrl(id)}resend/`)).data;
  }

  revoke(id: number): Promise<unknown> {
    return this.delete(id);
  }

  async getPublic(token: string): Promise<PublicInvite> {
    const path = `/v1/auth/invite/${encodeURIComponent(token)}/`;
    return (await this.api.get<PublicInvite>(path, { params: { skip_error_handling: true } })).data;
  }

  async accept(token: string, fields: InviteAcceptFields): Promise<Partial<TokenObject>> {
    const path = `/v1/auth/invite/${encodeURIComponent(token)}/accept/`;
    return (await this.api.post<Partial<TokenObject>>(path, fields, { params: { skip_error_handling: true } })).data;
  }
}
